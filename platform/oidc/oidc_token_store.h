#pragma once

#include "platform/oidc/oidc_types.h"
#include "platform/secure_store/secure_store.h"

#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::oidc {

// The session's tokens in the secure store, one entry each under "<prefix>.secure_tokens.<name>";
// the user's claims beside them so a restored session knows who it is.
class OidcTokenStore
{
public:
    OidcTokenStore(std::shared_ptr<secure::SecureStore> store,
                   QString prefix = QStringLiteral("oidc"));

    // The stored user, or nothing when no complete token set is stored.
    QCoro::Task<OidcResult<std::optional<OidcUser>>> load();
    QCoro::Task<OidcStatus> save(OidcUser user);
    // The entries of the secure-tokens namespace that hold something now.
    QCoro::Task<OidcResult<QStringList>> storedKeys();
    // Removes every entry of the namespace; answers how many held something.
    QCoro::Task<OidcResult<int>> clear();

    QStringList namespaceKeys() const;

    // The provider's last discovery document (no secret; kept outside the tokens' namespace so
    // that a stored session still starts while the provider cannot be reached).
    // Empty when none was kept.
    QCoro::Task<OidcResult<QString>> loadDiscovery();
    QCoro::Task<OidcStatus> saveDiscovery(QByteArray document);

private:
    QString key(const char* name) const;

    std::shared_ptr<secure::SecureStore> m_store;
    QString m_prefix;
};

} // namespace ondrel::oidc

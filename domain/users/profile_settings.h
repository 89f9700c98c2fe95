#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace ondrel {

// Settings of the person records that depend on the service's environment. Start-up installs
// them once before anything reads them; until then the defaults below hold.
struct ProfileSettings
{
    // The product's public asset host; the default avatar lives on it.
    QString publicAssetHost = QStringLiteral("https://assets.ondrel.com");
    // The two company mail domains whose verified identities mark staff accounts.
    QStringList companyMailDomains = {QStringLiteral("ondrel.com"), QStringLiteral("ondrel.io")};

    // The avatar shown for a person without one.
    QString defaultAvatarUrl() const
    {
        return publicAssetHost + QStringLiteral("/images/missing/v1/U.jpg");
    }

    static std::shared_ptr<const ProfileSettings> current();
    static void install(ProfileSettings settings);
};

} // namespace ondrel

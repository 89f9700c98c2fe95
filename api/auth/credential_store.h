#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the HTTP stack reads and clears of the local repository: the session marker, the stored
// service token and the stored profile. The local repository implements it; the stack looks it
// up at each use, so a sign-in or sign-out takes effect on the very next request.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // The stored marker "the sign-in is an OpenID Connect one"; false when not stored.
    virtual bool isKeycloakSession() const = 0;
    // The stored service token (sent as `hvtoken`), or absent.
    virtual std::optional<QString> getHvToken() const = 0;
    // Removes the service token, the cloud sign-in token id and the session marker, then tells
    // the token's listeners that there is none.
    virtual QCoro::Task<void> removeAllTokens() = 0;
    // A signed-in user's profile is stored.
    virtual bool hasStoredProfile() const = 0;
    virtual QCoro::Task<void> removeMyProfile() = 0;
};

} // namespace ondrel

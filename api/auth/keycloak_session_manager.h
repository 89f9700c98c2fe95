#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Why a refresh of the OpenID Connect session failed.
struct KeycloakRefreshFailure
{
    // A failure of the OpenID Connect client (as opposed to anything else that went wrong).
    bool isOidcError = false;
    // The error code the token endpoint answered ("invalid_grant"); absent when no answer came.
    std::optional<QString> errorCode;
    QString message;

    // The identity provider rejected the grant: the session cannot be refreshed any more.
    bool isRejectedGrant() const
    {
        return isOidcError && errorCode &&
               (*errorCode == QLatin1String("invalid_grant") ||
                *errorCode == QLatin1String("invalid_token"));
    }
};

// The outcome of one refresh: the refreshed user's access token (absent when the refresh answered
// no user, empty when the user has none), or the failure.
struct KeycloakRefreshOutcome
{
    bool hasUser = false;
    std::optional<QString> accessToken;
    std::optional<KeycloakRefreshFailure> failure;

    static KeycloakRefreshOutcome user(std::optional<QString> accessToken)
    {
        return {true, std::move(accessToken), std::nullopt};
    }
    static KeycloakRefreshOutcome noUser() { return {}; }
    static KeycloakRefreshOutcome failed(KeycloakRefreshFailure failure)
    {
        return {false, std::nullopt, std::move(failure)};
    }
};

// The OpenID Connect session as the HTTP stack needs it. Sign-in owns the session (login,
// restore, refresh, logout) and implements this.
class KeycloakSessionManager
{
public:
    virtual ~KeycloakSessionManager() = default;

    // The current user's access token as held now; absent without a user (or before the manager
    // is initialised). Starts nothing.
    virtual std::optional<QString> accessToken() const = 0;
    // Initialises the manager when needed, which restores a stored session; answers the restored
    // access token, or absent (every failure gives absent).
    virtual QCoro::Task<std::optional<QString>> ensureSessionRestored() = 0;
    // Refreshes the tokens. Concurrent callers share one refresh and its outcome.
    virtual QCoro::Task<KeycloakRefreshOutcome> refreshSession() = 0;
    // The access token expires within 120 seconds; false without a user.
    virtual bool isAccessTokenExpiring() const = 0;
    // Initialised and holding no user.
    virtual bool hasNoSessionAfterInit() const = 0;
};

} // namespace ondrel

#pragma once

#include "platform/async/clock.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <expected>
#include <optional>

// The relying-party side of OpenID Connect as this application speaks it: a public client with
// PKCE, a loopback redirect and tokens in the secure store. Nothing here knows the product.
namespace ondrel::oidc {

struct OidcTokenSet
{
    QString accessToken = {};
    QString refreshToken = {};
    QString idToken = {};
    // When the access token stops being accepted.
    SysTime expiresAt = {};

    bool operator==(const OidcTokenSet&) const = default;
};

struct OidcUser
{
    OidcTokenSet tokens = {};
    // The id token's claims merged with the user-info answer ("sub", "email", "name", ...).
    QJsonObject claims = {};

    QString idToken() const { return tokens.idToken; }
    bool operator==(const OidcUser&) const = default;
};

// Where the provider's endpoints are, from its discovery document.
struct OidcDiscovery
{
    QString issuer = {};
    QUrl authorizationEndpoint = {};
    QUrl tokenEndpoint = {};
    QUrl userInfoEndpoint = {};
    // Absent when the provider offers no end of session.
    std::optional<QUrl> endSessionEndpoint = {};

    bool operator==(const OidcDiscovery&) const = default;
};

enum class OidcErrorKind {
    // The provider answered with an OAuth error ("invalid_grant", "access_denied").
    provider,
    // No answer: the provider could not be reached, or the connection broke.
    transport,
    // An answer this client refuses: unreadable, a token that fails its checks, a foreign state.
    invalidResponse,
    // The browser window was closed before the redirect came.
    windowClosed,
    // No browser could be opened for the sign-in page.
    browserUnavailable,
    // The login did not finish in the time it was given.
    timedOut,
    // The store could not be read or written.
    storage,
};

// A failure of the client. Never carries a token, code or verifier.
struct OidcError
{
    OidcErrorKind kind = OidcErrorKind::invalidResponse;
    // The OAuth error code the provider answered, for `provider`.
    std::optional<QString> code = {};
    QString message = {};
    // The raw reason a platform flow reports ("window_closed").
    std::optional<QString> reason = {};

    QString toString() const;
};

// What the client is set up with: the provider, this application's registration and the
// behaviour of its session.
struct OidcClientConfig
{
    // The provider's issuer; the discovery document lies below it at
    // "/.well-known/openid-configuration".
    QUrl issuer = {};
    // A public client: no secret.
    QString clientId = {};
    // A loopback address; port 0 listens on any free port (tests).
    QUrl redirectUri = {};
    QStringList scopes = {QStringLiteral("openid"), QStringLiteral("profile"),
                          QStringLiteral("email")};
    // "login": the provider asks for the sign-in even when the browser holds a session.
    QString prompt = QStringLiteral("login");
    // The page the browser shows after the redirect (UTF-8 HTML).
    QByteArray successPage = {};
    // The tokens are refreshed this long before the access token expires.
    std::chrono::seconds refreshAhead{60};
    // A background refresh that could not reach the provider is retried after the first delay,
    // doubling per attempt up to the last.
    std::chrono::seconds firstRetry{30};
    std::chrono::seconds longestRetry{300};
    // Real time a request to the provider may stall before it counts as failed.
    std::chrono::milliseconds requestTimeout{30'000};
};

template <typename T> using OidcResult = std::expected<T, OidcError>;
using OidcStatus = std::optional<OidcError>;

} // namespace ondrel::oidc

#pragma once

#include <QString>
#include <QUrl>

namespace ondrel {

struct AppEnv;

// The service's identity realm as this application uses it.
struct KeycloakConfig
{
    static constexpr int kRedirectPort = 43823;

    // The identity provider's login host (scheme and host, a deployment setting).
    QString identityBaseUrl = {};
    // The public client id registered for this application in the realm; also sent when the
    // session is ended.
    QString clientId = {};
    // The loopback port of the browser's redirect (0 picks a free one; tests).
    int redirectPort = kRedirectPort;

    // The login host with the realm path "/realms/ondrel".
    QUrl issuerUri() const;
    // "http://localhost:43823/oidc-callback".
    QUrl redirectUri() const;

    static KeycloakConfig fromEnv(const AppEnv& env);

    bool operator==(const KeycloakConfig&) const = default;
};

} // namespace ondrel

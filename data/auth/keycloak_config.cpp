#include "data/auth/keycloak_config.h"

#include "api/facade/app_env.h"

namespace ondrel {

QUrl KeycloakConfig::issuerUri() const
{
    QString base = identityBaseUrl;
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return QUrl(base + QStringLiteral("/realms/ondrel"));
}

QUrl KeycloakConfig::redirectUri() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("localhost"));
    url.setPort(redirectPort);
    url.setPath(QStringLiteral("/oidc-callback"));
    return url;
}

KeycloakConfig KeycloakConfig::fromEnv(const AppEnv& env)
{
    return {.identityBaseUrl = env.identityBaseUrl, .clientId = env.identityClientId};
}

} // namespace ondrel

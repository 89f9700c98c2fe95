#include "api/facade/app_env.h"

#include <QByteArray>
#include <QtGlobal>

namespace ondrel {

namespace {

QString setting(const AppEnv::Lookup& lookup, const char* name, const char* buildDefault)
{
    if (lookup) {
        if (auto value = lookup(QString::fromLatin1(name)); value && !value->isEmpty()) {
            return *value;
        }
    }
    return QString::fromUtf8(buildDefault);
}

} // namespace

AppEnv AppEnv::prod(const Lookup& lookup)
{
    return {
        .apiBaseUrl = setting(lookup, "ONDREL_API_BASE_URL", ONDREL_DEFAULT_API_BASE_URL),
        .webSocketBaseUrl =
            setting(lookup, "ONDREL_SOCKET_BASE_URL", ONDREL_DEFAULT_SOCKET_BASE_URL),
        .unsplashAccesskey =
            setting(lookup, "ONDREL_UNSPLASH_ACCESS_KEY", ONDREL_DEFAULT_UNSPLASH_ACCESS_KEY),
        .giphyAccesskey =
            setting(lookup, "ONDREL_GIPHY_ACCESS_KEY", ONDREL_DEFAULT_GIPHY_ACCESS_KEY),
        .agentsApiBaseUrl =
            setting(lookup, "ONDREL_AGENTS_API_BASE_URL", ONDREL_DEFAULT_AGENTS_API_BASE_URL),
        .identityBaseUrl =
            setting(lookup, "ONDREL_IDENTITY_BASE_URL", ONDREL_DEFAULT_IDENTITY_BASE_URL),
        .identityClientId =
            setting(lookup, "ONDREL_IDENTITY_CLIENT_ID", ONDREL_DEFAULT_IDENTITY_CLIENT_ID),
    };
}

AppEnv::Lookup AppEnv::processEnvironment()
{
    return [](const QString& name) -> std::optional<QString> {
        const QByteArray key = name.toLatin1();
        if (!qEnvironmentVariableIsSet(key.constData())) {
            return std::nullopt;
        }
        return qEnvironmentVariable(key.constData());
    };
}

} // namespace ondrel

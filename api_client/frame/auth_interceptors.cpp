#include "api_client/frame/auth_interceptors.h"

namespace ondrel::api_client {

namespace {
QString entry(const QVariantMap& map, const char* key)
{
    return map.value(QString::fromLatin1(key)).toString();
}

void setBearerFromFirstToken(RequestOptions& options, const QList<QVariantMap>& entries,
                             const QMap<QString, QString>& tokens)
{
    for (const QVariantMap& scheme : entries) {
        const auto it = tokens.find(entry(scheme, "name"));
        if (it != tokens.end()) {
            options.setHeader("Authorization", "Bearer " + it.value().toUtf8());
            return;
        }
    }
}
} // namespace

QList<QVariantMap>
AuthInterceptor::getAuthInfo(const RequestOptions& options,
                             const std::function<bool(const QVariantMap&)>& predicate)
{
    QList<QVariantMap> taken;
    const auto secure = options.extra.find(QStringLiteral("secure"));
    if (secure == options.extra.end()) {
        return taken;
    }
    for (const QVariant& item : secure->toList()) {
        const QVariantMap scheme = item.toMap();
        if (predicate(scheme)) {
            taken << scheme;
        }
    }
    return taken;
}

void OAuthInterceptor::onRequest(RequestOptions& options) const
{
    const auto entries = getAuthInfo(options, [](const QVariantMap& scheme) {
        const QString type = entry(scheme, "type");
        return type == u"oauth" || type == u"oauth2";
    });
    setBearerFromFirstToken(options, entries, tokens);
}

void BasicAuthInterceptor::onRequest(RequestOptions& options) const
{
    const auto entries = getAuthInfo(options, [](const QVariantMap& scheme) {
        const QString type = entry(scheme, "type");
        return (type == u"http" && entry(scheme, "scheme").toLower() == u"basic") ||
               type == u"basic";
    });
    for (const QVariantMap& scheme : entries) {
        (void)authInfo.contains(entry(scheme, "name"));
    }
}

void BearerAuthInterceptor::onRequest(RequestOptions& options) const
{
    const auto entries = getAuthInfo(options, [](const QVariantMap& scheme) {
        return entry(scheme, "type") == u"http" && entry(scheme, "scheme").toLower() == u"bearer";
    });
    setBearerFromFirstToken(options, entries, tokens);
}

void ApiKeyAuthInterceptor::onRequest(RequestOptions& options) const
{
    const auto entries = getAuthInfo(
        options, [](const QVariantMap& scheme) { return entry(scheme, "type") == u"apiKey"; });
    for (const QVariantMap& scheme : entries) {
        const auto it = apiKeys.find(entry(scheme, "name"));
        if (it == apiKeys.end()) {
            continue;
        }
        const QString keyName = entry(scheme, "keyName");
        if (entry(scheme, "where") == u"query") {
            options.query.append({keyName, QStringList{it.value()}});
        } else {
            options.setHeader(keyName.toUtf8(), it.value().toUtf8());
        }
    }
}

QVariantList securedOperationSchemes()
{
    QVariantMap apiKey{{QStringLiteral("type"), QStringLiteral("apiKey")},
                       {QStringLiteral("name"), QStringLiteral("api_key")},
                       {QStringLiteral("keyName"), QStringLiteral("hvtoken")},
                       {QStringLiteral("where"), QStringLiteral("header")}};
    QVariantMap oauth{{QStringLiteral("type"), QStringLiteral("oauth2")},
                      {QStringLiteral("name"), QStringLiteral("oauth2")}};
    return {apiKey, oauth};
}

} // namespace ondrel::api_client

#pragma once

#include "api_client/frame/request_options.h"

#include <QMap>
#include <QString>
#include <functional>

namespace ondrel::api_client {

// The credential interceptors of the first client. Each reads the "secure" scheme entries of a
// request and, for the schemes it knows, attaches the credential held in its map. The client
// creates all four with empty maps; with empty maps none of them changes a request. The
// credential the service sees is attached by the HTTP stack's own interceptor, not by these.
class AuthInterceptor
{
public:
    virtual ~AuthInterceptor() = default;
    virtual void onRequest(RequestOptions& options) const = 0;

    // The request's scheme entries that satisfy `predicate`, in order (none without "secure").
    static QList<QVariantMap> getAuthInfo(const RequestOptions& options,
                                          const std::function<bool(const QVariantMap&)>& predicate);
};

class OAuthInterceptor final : public AuthInterceptor
{
public:
    QMap<QString, QString> tokens;
    void onRequest(RequestOptions& options) const override;
};

struct BasicAuthInfo
{
    QString username;
    QString password;
};

class BasicAuthInterceptor final : public AuthInterceptor
{
public:
    QMap<QString, BasicAuthInfo> authInfo;
    // Looks its entries up and sets nothing, as the generated client does.
    void onRequest(RequestOptions& options) const override;
};

class BearerAuthInterceptor final : public AuthInterceptor
{
public:
    QMap<QString, QString> tokens;
    void onRequest(RequestOptions& options) const override;
};

class ApiKeyAuthInterceptor final : public AuthInterceptor
{
public:
    QMap<QString, QString> apiKeys;
    void onRequest(RequestOptions& options) const override;
};

// The two scheme entries of the first client's secured operations, in this order.
QVariantList securedOperationSchemes();

} // namespace ondrel::api_client

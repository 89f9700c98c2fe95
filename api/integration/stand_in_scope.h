#pragma once

#include "api/http/http_interceptor.h"
#include "platform/testkit/stand_in_service.h"

#include <QByteArray>
#include <QString>

namespace ondrel::testkit {

// Puts every request in the test's own scope of the stand-in service, so tests sharing one
// service never see each other's data, scripts or records.
class ScopeHeader final : public HttpInterceptor
{
public:
    explicit ScopeHeader(QByteArray scope) : m_scope(std::move(scope)) {}
    QCoro::Task<RequestStep> onRequest(HttpRequest request) override
    {
        request->headers.set(QString::fromLatin1(StandInService::scopeHeader),
                             QString::fromLatin1(m_scope));
        co_return RequestStep::next();
    }

private:
    QByteArray m_scope;
};

} // namespace ondrel::testkit

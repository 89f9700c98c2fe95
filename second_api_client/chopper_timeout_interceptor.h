#pragma once

#include "domain/core/ondrel_error.h"
#include "second_api_client/chopper_interceptor.h"

#include <QString>
#include <QUrl>
#include <chrono>

namespace ondrel {
class Clock;
}

namespace ondrel::second_api_client {

// The failure of a second-client call that the HTTP client itself raises: "Request timed out
// after 30s" with the request's URL. Its text never carries the URL (paths may hold tokens).
class ChopperClientException final : public ErrorCause
{
public:
    ChopperClientException(QString message, QUrl url)
        : m_message(std::move(message)), m_url(std::move(url))
    {}

    const QString& message() const { return m_message; }
    const QUrl& url() const { return m_url; }

    QString toString() const override { return m_message; }
    QString typeName() const override { return QStringLiteral("ChopperClientException"); }
    bool isTransportFailure() const override { return true; }

private:
    QString m_message;
    QUrl m_url;
};

// `ChopperTimeoutInterceptor`: the rest of the chain gets 30 seconds (the authenticator with a
// refresh and its second send, the conversion and the transfer). When they pass first, the call
// fails with "Request timed out after 30s"; the work behind the limit is not stopped, its result
// is dropped.
class ChopperTimeoutInterceptor final : public ChopperInterceptor
{
public:
    static constexpr std::chrono::seconds kTimeout{30};

    // The clock must outlive every call.
    explicit ChopperTimeoutInterceptor(Clock& clock, std::chrono::seconds limit = kTimeout);

    QCoro::Task<ChopperResult> intercept(ChopperChain chain) override;

    // "Request timed out after 30s".
    static QString timeoutMessage(std::chrono::seconds limit);

private:
    Clock& m_clock;
    std::chrono::seconds m_limit;
};

} // namespace ondrel::second_api_client

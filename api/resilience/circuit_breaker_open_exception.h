#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>

namespace ondrel {

// The refusal of a request while the network circuit breaker is open. The second client and the
// start gate hand it to the caller as it is; the first client wraps it in a cancel failure.
class CircuitBreakerOpenException final : public ErrorCause
{
public:
    static constexpr const char* kMessage =
        "Requests are temporarily blocked due to network issues";

    explicit CircuitBreakerOpenException(QString message = QString::fromLatin1(kMessage))
        : m_message(std::move(message))
    {}

    const QString& message() const { return m_message; }

    // "CircuitBreakerOpenException: " followed by the message.
    QString toString() const override
    {
        return QStringLiteral("CircuitBreakerOpenException: ") + m_message;
    }
    QString typeName() const override { return QStringLiteral("CircuitBreakerOpenException"); }
    // Never reported: the network was down, nothing is wrong with the code.
    bool isTransportFailure() const override { return true; }

    static CausePtr make() { return std::make_shared<CircuitBreakerOpenException>(); }

private:
    QString m_message;
};

} // namespace ondrel

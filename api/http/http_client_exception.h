#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>

namespace ondrel {

// The transport failure of an HTTP client that has no failure kinds of its own (the second
// client's request-builder client): the request never got an answer. Subclasses keep the verdict.
class HttpClientException : public ErrorCause
{
public:
    explicit HttpClientException(QString message) : m_message(std::move(message)) {}

    QString toString() const override { return QStringLiteral("ClientException: ") + m_message; }
    QString typeName() const override { return QStringLiteral("ClientException"); }
    bool isTransportFailure() const override { return true; }

private:
    QString m_message;
};

} // namespace ondrel

#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>

namespace ondrel {

// A failure of the socket beneath a request: the connection could not be made or broke off.
// Layers that talk to sockets directly (the real-time socket, plain transfers) report it; the HTTP
// client reports the same events as its own connection-error kind.
class SocketFailure final : public ErrorCause
{
public:
    explicit SocketFailure(QString message) : m_message(std::move(message)) {}

    QString toString() const override { return QStringLiteral("SocketException: ") + m_message; }
    QString typeName() const override { return QStringLiteral("SocketException"); }
    bool isTransportFailure() const override { return true; }

private:
    QString m_message;
};

} // namespace ondrel

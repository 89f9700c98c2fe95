#pragma once

#include "domain/messages/message_event.h"

#include <QString>

namespace ondrel {

// The state of the one socket connection as published to the app: connected or not, and why not.
struct SocketStatus
{
    bool isConnected = false;
    DisconnectReason reason = DisconnectReason::unknown;

    bool operator==(const SocketStatus&) const = default;
    // "SocketStatus(isConnected: true, reason: unknown)"
    QString toString() const
    {
        return QStringLiteral("SocketStatus(isConnected: %1, reason: %2)")
            .arg(isConnected ? QStringLiteral("true") : QStringLiteral("false"),
                 enumToText(kDisconnectReasonNames, reason));
    }
};

} // namespace ondrel

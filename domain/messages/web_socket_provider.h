#pragma once

#include "domain/messages/message_event.h"
#include "platform/async/stream.h"

#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the dispatcher and the listeners feature need of the one socket connection.
class WebSocketProvider
{
public:
    virtual ~WebSocketProvider() = default;

    // Connects when not connected, serialised under the provider's lock.
    virtual QCoro::Task<SocketConnectionResult> assertConnected() = 0;
    // "message:listen" with the message id and the play position, when connected; never fails.
    virtual void listenToMessage(QString messageId, std::chrono::milliseconds position) = 0;
    // "message:stop-listening" with the same two keys, when connected.
    virtual void stopListeningToMessage(QString messageId, std::chrono::milliseconds position) = 0;
    // Every message event received on the socket.
    virtual Stream<MessageEvent> messageEvents() = 0;
};

} // namespace ondrel

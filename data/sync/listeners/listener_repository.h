#pragma once

#include "data/sync/listeners/ondrel_listener.h"
#include "platform/async/stream.h"

#include <QList>
#include <chrono>
#include <optional>

namespace ondrel {

// Listening presence over the socket: tells the service the user listens to a message, and
// watches who listens to a message sent from this device.
class ListenerRepository
{
public:
    virtual ~ListenerRepository() = default;

    virtual void setListenerToMessage(QString messageId, std::chrono::milliseconds position) = 0;
    virtual void removeListenerFromMessage(QString messageId,
                                           std::chrono::milliseconds position) = 0;
    // The listener lists of the latest message event. With a message id (the client id of a
    // message sent from this device), only once the send queue maps that id to the event's
    // message.
    virtual Stream<QList<OndrelListener>>
    watchInitialListeners(std::optional<QString> messageId) = 0;
    // The listener counts, the same way; without a message id nothing ever matches.
    virtual Stream<int> watchListenersCount(std::optional<QString> messageId) = 0;
};

} // namespace ondrel

#pragma once

#include "platform/async/stream.h"

#include <QHash>
#include <QString>

namespace ondrel {

// What the listeners feature needs of the outgoing message queue.
class MessageSendQueue
{
public:
    virtual ~MessageSendQueue() = default;

    // The map from the client id of each message sent from this device to its server id: the
    // current map first, then each change.
    virtual Stream<QHash<QString, QString>> idSwapMap() = 0;
};

} // namespace ondrel

#pragma once

#include "domain/messages/send_queue_enums.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the rest of the application needs of the outgoing message queue: the start of its
// processing and the id swaps the listeners feature follows.
class MessageSendQueue
{
public:
    virtual ~MessageSendQueue() = default;

    // The map from the client id of each message sent from this device to its server id: the
    // current map first, then each change.
    virtual Stream<QHash<QString, QString>> idSwapMap() = 0;

    // Starts sending: `appInitialized` once the application's listeners are set up after sign-in,
    // `appResumed` on resume. The first call starts the reactions to new rows, packets and the
    // internet link; every call reconnects the packet sender. Completes at once; the passes it
    // asks for run on.
    virtual QCoro::Task<void> startProcessing(SendQueueStartReason reason) = 0;
};

} // namespace ondrel

#pragma once

#include "domain/messages/message_heard_queue_item.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Delivers heard positions to the service in the background, one persisted item per message.
class HeardQueueRepository
{
public:
    virtual ~HeardQueueRepository() = default;

    // Stores the latest position of the item's message (keeping its back-off) and begins
    // processing. Dropped while the session is torn down.
    virtual QCoro::Task<void> enqueue(MessageHeardQueueItem item) = 0;
    // Follows the network and starts the loop unless it runs; returns once it started.
    virtual QCoro::Task<void> beginProcessing() = 0;
    // Stops the loop; `endSession` also drops the results still in flight and new positions
    // until `resumeAfterTeardown`.
    virtual QCoro::Task<void> endProcessing(bool endSession) = 0;
    // With `dropLeftovers`, deletes every stored item; always re-arms the session.
    virtual QCoro::Task<VoidResult> resumeAfterTeardown(bool dropLeftovers) = 0;
    // The bytes of the stored items as JSON text.
    virtual QCoro::Task<qint64> getHeardQueueSize() = 0;
};

} // namespace ondrel

#include "data/player/player_manager/queue_hold.h"

namespace ondrel {

QString toString(QueueHoldOwner owner)
{
    return QStringLiteral("QueueHoldOwner.") + enumToText(kQueueHoldOwnerNames, owner);
}

QCoro::Task<void> QueueHold::release()
{
    if (!m_release) {
        co_return;
    }
    // The release function belongs to the manager; the hold lives on while it runs.
    const auto keep = shared_from_this();
    const Release release = m_release;
    co_await release(keep);
}

QString QueueHold::toString() const
{
    return QStringLiteral("QueueHold(") + enumToText(kQueueHoldOwnerNames, m_owner) + u')';
}

} // namespace ondrel

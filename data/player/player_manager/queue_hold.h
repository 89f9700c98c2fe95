#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Who holds the queue: an open panel that must not see the message under it change by itself.
enum class QueueHoldOwner {
    swipe,
    messageMenu,
    attachmentViewer,
    messageInfo,
    conversationEngagement,
    reactionPanel
};
inline constexpr EnumTable<QueueHoldOwner, 6> kQueueHoldOwnerNames{{
    {QueueHoldOwner::swipe, "swipe"},
    {QueueHoldOwner::messageMenu, "messageMenu"},
    {QueueHoldOwner::attachmentViewer, "attachmentViewer"},
    {QueueHoldOwner::messageInfo, "messageInfo"},
    {QueueHoldOwner::conversationEngagement, "conversationEngagement"},
    {QueueHoldOwner::reactionPanel, "reactionPanel"},
}};
// "QueueHoldOwner.swipe".
QString toString(QueueHoldOwner owner);

// A hold on the queue's automatic advance, made by `PlayerManager::holdQueue`. Holds are told apart
// by identity (each call makes a new one); releasing one the manager does not hold does nothing.
class QueueHold : public std::enable_shared_from_this<QueueHold>
{
public:
    using Release = std::function<QCoro::Task<void>(std::shared_ptr<QueueHold>)>;

    QueueHold(QueueHoldOwner owner, Release release) : m_owner(owner), m_release(std::move(release))
    {}

    QueueHoldOwner owner() const { return m_owner; }
    QCoro::Task<void> release();
    // "QueueHold(messageMenu)".
    QString toString() const;

private:
    QueueHoldOwner m_owner;
    Release m_release;
};

using QueueHoldPtr = std::shared_ptr<QueueHold>;

} // namespace ondrel

#include "domain/conversations/live_scope.h"

namespace ondrel {

LiveScope::LiveScope(QStringList conversationIds, std::optional<QString> priorityConversationId)
    : m_conversationIds(std::move(conversationIds)),
      m_priorityConversationId(std::move(priorityConversationId)),
      m_idSet(
          std::make_shared<const QSet<QString>>(m_conversationIds.begin(), m_conversationIds.end()))
{}

bool LiveScope::includesConversation(const std::optional<QString>& conversationId) const
{
    return conversationId && m_idSet->contains(*conversationId);
}

bool LiveScope::isPriority(const Message& message) const
{
    return m_priorityConversationId && message.conversationId == m_priorityConversationId;
}

bool LiveScope::includes(const Message& message, const QSet<QString>& joinMessageIds,
                         qint64 startMs, qint64 notifiedStartMs) const
{
    if (!includesConversation(message.conversationId)) {
        return false;
    }
    if (joinMessageIds.contains(message.messageId) || message.messageTs >= startMs) {
        return true;
    }
    return message.notify.value_or(false) && message.messageTs >= notifiedStartMs;
}

} // namespace ondrel

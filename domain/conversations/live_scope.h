#pragma once

#include "domain/messages/message.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace ondrel {

// Which conversations live mode plays, and which of them comes first.
class LiveScope
{
public:
    LiveScope() = default;
    LiveScope(QStringList conversationIds, std::optional<QString> priorityConversationId);

    const QStringList& conversationIds() const { return m_conversationIds; }
    const std::optional<QString>& priorityConversationId() const
    {
        return m_priorityConversationId;
    }

    // The same conversations in the same order; the priority is not compared.
    bool sameQuery(const LiveScope& other) const
    {
        return m_conversationIds == other.m_conversationIds;
    }
    bool includesConversation(const std::optional<QString>& conversationId) const;
    bool isPriority(const Message& message) const;
    // An included conversation's message that is asked for by id, or not older than `startMs`, or
    // marked notify and not older than `notifiedStartMs` (milliseconds since the epoch).
    bool includes(const Message& message, const QSet<QString>& joinMessageIds, qint64 startMs,
                  qint64 notifiedStartMs) const;

    bool operator==(const LiveScope& other) const
    {
        return m_conversationIds == other.m_conversationIds &&
               m_priorityConversationId == other.m_priorityConversationId;
    }

private:
    QStringList m_conversationIds;
    std::optional<QString> m_priorityConversationId;
    // Built once per scope; a scope never changes.
    std::shared_ptr<const QSet<QString>> m_idSet = std::make_shared<const QSet<QString>>();
};

} // namespace ondrel

#pragma once

#include "domain/conversations/conversation_enums.h"

#include <QString>
#include <cstddef>
#include <optional>

namespace ondrel {

// One row of the conversation list, read straight from the conversations database.
struct ConversationListEntry
{
    QString id = {};
    QString workspaceId = {};
    std::optional<QString> name = {};
    // Milliseconds since the epoch.
    std::optional<qint64> sortOrder = {};
    qint64 lastUpdatedTs = 0;
    qint64 unreadCount = 0;
    bool isFavorite = false;
    ConversationType type = ConversationType::namedConversation;
    ConversationKind kind = ConversationKind::standard;
    // The user is an active member.
    std::optional<bool> activeMember = {};
    qint64 seenSeq = 0;
    qint64 maxSequenceNumber = 0;

    // "ConversationListEntry(id: ..., workspaceId: ..., ...)"; absent values print "null", enum
    // values as "ConversationType.directMessage".
    QString toString() const;
    std::size_t hash() const;

    bool operator==(const ConversationListEntry&) const = default;
};

} // namespace ondrel

template <> struct std::hash<ondrel::ConversationListEntry>
{
    std::size_t operator()(const ondrel::ConversationListEntry& entry) const noexcept
    {
        return entry.hash();
    }
};

#pragma once

#include <QString>
#include <optional>

namespace ondrel {

namespace ui {
struct Route;
}

// A conversation route of the narrow layout, read so that the desktop shell can show the same
// conversation in its main content when the window becomes wide.
struct ConversationRouteTarget
{
    QString conversationId = {};
    std::optional<QString> workspaceId = {};
    bool isDerivedConversation = false;
    bool isFromOndrelLink = false;

    bool operator==(const ConversationRouteTarget&) const = default;

    // Only page routes named "/a/messages", "/a/messages_fade" or "/a/conversation"; the
    // conversation is the first non-empty of the argument "conversation_id", the argument
    // "conversation" (a Channel), the query's "cid" and its "conversation_id". None: absent.
    static std::optional<ConversationRouteTarget> tryParse(const ui::Route& route);
};

} // namespace ondrel

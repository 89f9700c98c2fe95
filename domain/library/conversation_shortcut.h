#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// Where a quick-send hot-key slot sends to.
enum class ShortcutDestinationType { conversation, voiceMemo, agent };

// A hot-key slot's destination, as the desktop shell hands it to the webhook settings pane. The
// slot's key combination and avatar layout stay with the hot-key registry that owns the slots.
struct ConversationShortcut
{
    QString conversationId = {};
    QString conversationName = {};
    std::optional<QString> imageUrl = {};
    bool isGroup = false;
    ShortcutDestinationType destinationType = ShortcutDestinationType::conversation;
    std::optional<QString> folderId = {};
    std::optional<QString> workspaceId = {};
    std::optional<QString> agentId = {};

    bool operator==(const ConversationShortcut&) const = default;
};

} // namespace ondrel

#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// A message sent through a personal link that waits for the sender's confirmation.
struct OndrelLinkPendingConfirmation
{
    QString conversationId = {};
    std::optional<QString> workspaceId = {};
    QString messageId = {};
    bool isTextMessage = false;
    std::optional<QString> messageText = {};

    bool operator==(const OndrelLinkPendingConfirmation&) const = default;
};

} // namespace ondrel

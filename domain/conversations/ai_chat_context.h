#pragma once

#include <QString>
#include <optional>
#include <variant>

namespace ondrel {

// Where an AI chat was started.

// The workspace's name could not be found; all unknown contexts are equal.
struct AiChatUnknownContext
{
    bool operator==(const AiChatUnknownContext&) const = default;
};

struct AiChatWorkspaceContext
{
    QString workspaceName = {};
    bool operator==(const AiChatWorkspaceContext&) const = default;
};

struct AiChatConversationContext
{
    QString workspaceName = {};
    std::optional<QString> conversationName = {};
    bool operator==(const AiChatConversationContext&) const = default;
};

// Started on one voice memo.
struct AiChatVoiceMemoContext
{
    QString workspaceName = {};
    bool operator==(const AiChatVoiceMemoContext&) const = default;
};

struct AiChatMessagesContext
{
    QString workspaceName = {};
    // How many messages the chat was started on.
    qint64 messageCount = 0;
    std::optional<QString> conversationName = {};
    bool operator==(const AiChatMessagesContext&) const = default;
};

using AiChatContext =
    std::variant<AiChatUnknownContext, AiChatWorkspaceContext, AiChatConversationContext,
                 AiChatVoiceMemoContext, AiChatMessagesContext>;

} // namespace ondrel

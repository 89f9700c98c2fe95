#pragma once

#include "domain/core/json_utils.h"

namespace ondrel {

class Clock;

enum class ConversationSignalType { typing, thinking, toolCall, searching, processing, unknown };
inline constexpr EnumTable<ConversationSignalType, 5> kConversationSignalTypeWire{{
    {ConversationSignalType::typing, "typing"},
    {ConversationSignalType::thinking, "thinking"},
    {ConversationSignalType::toolCall, "tool_call"},
    {ConversationSignalType::searching, "searching"},
    {ConversationSignalType::processing, "processing"},
}};
// Any other text, and none, is `unknown`.
ConversationSignalType conversationSignalTypeFromWire(const std::optional<QString>& text);

// Live activity of a person or agent in a conversation ("conversation:signal").
struct ConversationSignal
{
    QString conversationId = {};
    ConversationSignalType signalType = ConversationSignalType::unknown;
    std::optional<QString> body = {};
    // How long the signal stays valid.
    std::optional<qint64> ttlMs = {};
    std::optional<QString> messageId = {};
    QString userId = {};
    // Empty when not sent.
    QString userName = {};
    bool isAgent = false;
    // UTC.
    DateTime timestamp = {};

    bool operator==(const ConversationSignal&) const = default;

    // Parses an event payload. A payload without a conversation id (or with an empty one) fails
    // with "conversation:signal is missing conversation_id", then one without a user id with
    // "conversation:signal is missing user_id"; a value of the wrong kind fails too. Without a
    // "timestamp" the signal carries the time of parsing.
    static Result<ConversationSignal> fromJson(const json::Json& payload, const Clock& clock);
};

} // namespace ondrel

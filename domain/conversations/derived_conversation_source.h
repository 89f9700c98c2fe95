#pragma once

#include "domain/core/enum_table.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"

#include <QString>

namespace ondrel {

// (The name is spelled so in the service's model.)
enum class DerviedConversationSourceType {
    userId,
    conversationId,
    workspaceId,
    messageId,
    unknown
};
inline constexpr EnumTable<DerviedConversationSourceType, 5> kDerviedConversationSourceTypeNames{{
    {DerviedConversationSourceType::userId, "userId"},
    {DerviedConversationSourceType::conversationId, "conversationId"},
    {DerviedConversationSourceType::workspaceId, "workspaceId"},
    {DerviedConversationSourceType::messageId, "messageId"},
    {DerviedConversationSourceType::unknown, "unknown"},
}};

// What a derived conversation (an AI chat) was made from.
struct DerivedConversationSource
{
    DerviedConversationSourceType type = DerviedConversationSourceType::unknown;
    // The id of that user, conversation, workspace or message.
    QString value = {};

    bool operator==(const DerivedConversationSource&) const = default;

    // {"type": the wire text, "value": the id}; both keys always written.
    json::Json toJson() const;
    static Result<DerivedConversationSource> fromJson(const json::Json& value);
};

} // namespace ondrel

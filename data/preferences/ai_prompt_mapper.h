#pragma once

#include "domain/core/json_utils.h"
#include "domain/core/result.h"
#include "domain/library/ai_prompt.h"

namespace ondrel {

// The JSON form of an AI prompt as the preference "recent_ai_prompts_list" keeps it: "id",
// "createdAt", "lastUpdatedAt", "creatorId", "workspaceId", "prompt", "name", "description",
// "formatInstructions", "ownerType", "category_number", "order_in_category", in this order.
// Reading fails on a missing or non-text required field, a date that does not parse, an unknown
// owner type, or a whole JSON number where a double belongs.
struct AiPromptMapper
{
    static json::Json toJson(const AiPrompt& prompt);
    static Result<AiPrompt> fromJson(const json::Json& value);
};

} // namespace ondrel

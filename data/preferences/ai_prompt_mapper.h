#pragma once

#include "domain/core/json_utils.h"
#include "domain/core/result.h"
#include "domain/library/ai_prompt.h"

namespace ondrel {

// The JSON form of an AI prompt as the preference "recent_ai_prompts_list" keeps it: "id",
// "createdAt", "lastUpdatedAt", "creatorId", "workspaceId", "prompt", "name", "description",
// "formatInstructions", "ownerType", "category_number", "order_in_category", in this order.
// Read and written with the shared JSON rules (domain/core/json_utils.h): reading fails on a
// missing or null required field, a value of the wrong kind, a date that does not parse or an
// unknown owner type; the numbers are written as doubles and read from any JSON number.
struct AiPromptMapper
{
    static json::Json toJson(const AiPrompt& prompt);
    static Result<AiPrompt> fromJson(const json::Json& value);
};

} // namespace ondrel

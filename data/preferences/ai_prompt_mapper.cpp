#include "data/preferences/ai_prompt_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json AiPromptMapper::toJson(const AiPrompt& prompt)
{
    json::Json out = json::object();
    json::put(out, "id", prompt.id);
    json::put(out, "createdAt", prompt.createdAt);
    json::put(out, "lastUpdatedAt", prompt.lastUpdatedAt);
    json::put(out, "creatorId", prompt.creatorId);
    json::put(out, "workspaceId", prompt.workspaceId);
    json::put(out, "prompt", prompt.prompt);
    json::put(out, "name", prompt.name);
    json::put(out, "description", prompt.description);
    json::put(out, "formatInstructions", prompt.formatInstructions);
    json::putEnum(out, "ownerType", kAiPromptOwnerTypeNames, prompt.ownerType);
    json::put(out, "category_number", prompt.categoryNumber);
    json::put(out, "order_in_category", prompt.orderInCategory);
    return out;
}

Result<AiPrompt> AiPromptMapper::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("AiPrompt"));
    AiPrompt prompt{.id = r.string("id"),
                    .createdAt = r.dateTime("createdAt"),
                    .lastUpdatedAt = r.dateTime("lastUpdatedAt"),
                    .creatorId = r.optString("creatorId"),
                    .workspaceId = r.optString("workspaceId"),
                    .prompt = r.string("prompt"),
                    .name = r.string("name"),
                    .description = r.optString("description"),
                    .formatInstructions = r.optString("formatInstructions"),
                    .ownerType = r.enumValue("ownerType", kAiPromptOwnerTypeNames),
                    .categoryNumber = r.optNumber("category_number"),
                    .orderInCategory = r.optNumber("order_in_category")};
    return r.finish(std::move(prompt));
}

} // namespace ondrel

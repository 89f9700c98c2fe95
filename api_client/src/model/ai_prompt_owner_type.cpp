#include "api_client/src/model/ai_prompt_owner_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AIPromptOwnerType)
} // namespace ondrel::api_client

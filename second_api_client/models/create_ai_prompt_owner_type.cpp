#include "second_api_client/models/create_ai_prompt_owner_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(CreateAIPromptOwnerType)
}

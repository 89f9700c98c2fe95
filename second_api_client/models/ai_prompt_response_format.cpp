#include "second_api_client/models/ai_prompt_response_format.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(AIPromptResponseFormat)
}

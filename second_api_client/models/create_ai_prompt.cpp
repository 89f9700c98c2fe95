#include "second_api_client/models/create_ai_prompt.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateAIPrompt)
}

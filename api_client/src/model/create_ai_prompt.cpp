#include "api_client/src/model/create_ai_prompt.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAIPrompt)
} // namespace ondrel::api_client

#include "api_client/src/model/ai_prompt.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AIPrompt)
} // namespace ondrel::api_client

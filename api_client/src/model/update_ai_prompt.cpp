#include "api_client/src/model/update_ai_prompt.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateAIPrompt)
} // namespace ondrel::api_client

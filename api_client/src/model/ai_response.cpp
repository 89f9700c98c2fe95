#include "api_client/src/model/ai_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AIResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/create_ai_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAIResponse)
} // namespace ondrel::api_client

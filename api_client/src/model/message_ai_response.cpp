#include "api_client/src/model/message_ai_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageAIResponse)
} // namespace ondrel::api_client

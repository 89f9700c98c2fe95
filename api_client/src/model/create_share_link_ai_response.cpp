#include "api_client/src/model/create_share_link_ai_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateShareLinkAIResponse)
} // namespace ondrel::api_client

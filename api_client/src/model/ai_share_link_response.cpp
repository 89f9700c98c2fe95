#include "api_client/src/model/ai_share_link_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AIShareLinkResponse)
} // namespace ondrel::api_client

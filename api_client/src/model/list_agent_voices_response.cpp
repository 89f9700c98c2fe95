#include "api_client/src/model/list_agent_voices_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListAgentVoicesResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/create_agent_token.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAgentToken)
} // namespace ondrel::api_client

#include "api_client/src/model/created_agent_token.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatedAgentToken)
} // namespace ondrel::api_client

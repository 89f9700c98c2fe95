#include "api_client/src/model/create_agent_account.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAgentAccount)
} // namespace ondrel::api_client

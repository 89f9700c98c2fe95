#include "api_client/src/model/agent.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Agent)
} // namespace ondrel::api_client

#include "api_client/src/model/agent_voice.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AgentVoice)
} // namespace ondrel::api_client

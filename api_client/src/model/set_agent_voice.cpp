#include "api_client/src/model/set_agent_voice.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SetAgentVoice)
} // namespace ondrel::api_client

#include "api_client/src/model/agent_voice_setting.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AgentVoiceSetting)
} // namespace ondrel::api_client

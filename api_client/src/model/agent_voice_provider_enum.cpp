#include "api_client/src/model/agent_voice_provider_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AgentVoiceProviderEnum)
} // namespace ondrel::api_client

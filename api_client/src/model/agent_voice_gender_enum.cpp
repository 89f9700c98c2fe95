#include "api_client/src/model/agent_voice_gender_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AgentVoiceGenderEnum)
} // namespace ondrel::api_client

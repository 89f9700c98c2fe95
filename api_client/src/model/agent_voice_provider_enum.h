#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who synthesises an agent voice.
#define ONDREL_WIRE_VALUES_AgentVoiceProviderEnum(V) V(elevenlabs, "elevenlabs")
ONDREL_WIRE_ENUM(AgentVoiceProviderEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The gender of an agent voice.
#define ONDREL_WIRE_VALUES_AgentVoiceGenderEnum(V)                                                 \
    V(female, "female")                                                                            \
    V(male, "male")
ONDREL_WIRE_ENUM(AgentVoiceGenderEnum)

} // namespace ondrel::api_client

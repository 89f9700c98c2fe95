#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The voice chosen for an agent; without one, {"voice_id": null} asks for the default voice.
#define ONDREL_WIRE_FIELDS_SetAgentVoice(F) F(QString, voiceId, "voice_id", requiredNullable)
ONDREL_WIRE_RECORD(SetAgentVoice)

} // namespace ondrel::api_client

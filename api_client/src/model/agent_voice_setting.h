#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The voice chosen for an agent; always written, null for none.
#define ONDREL_WIRE_FIELDS_AgentVoiceSetting(F) F(QString, voiceId, "voice_id", requiredNullable)
ONDREL_WIRE_RECORD(AgentVoiceSetting)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/agent_voice_gender_enum.h"
#include "api_client/src/model/agent_voice_provider_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One voice of the agent voice catalogue. The tags are always written, [] when none, and the
// sample address as null when there is none.
#define ONDREL_WIRE_FIELDS_AgentVoice(F)                                                           \
    F(QString, id, "id", required)                                                                 \
    F(QString, displayName, "display_name", required)                                              \
    F(QString, description, "description", required)                                               \
    F(AgentVoiceGenderEnum, gender, "gender", required)                                            \
    F(QString, accent, "accent", required)                                                         \
    F(wire::List<QString>, tags, "tags", always)                                                   \
    F(AgentVoiceProviderEnum, provider, "provider", required)                                      \
    F(QString, sampleUrl, "sample_url", requiredNullable)
ONDREL_WIRE_RECORD(AgentVoice)

} // namespace ondrel::api_client

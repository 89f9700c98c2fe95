#pragma once

#include "api_client/src/model/agent_voice.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The agent voice catalogue.
#define ONDREL_WIRE_FIELDS_ListAgentVoicesResponse(F)                                              \
    F(wire::List<AgentVoice>, results, "results", always)
ONDREL_WIRE_RECORD(ListAgentVoicesResponse)

} // namespace ondrel::api_client

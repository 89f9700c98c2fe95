#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A request for an agent's credential; its lifetime defaults to an hour.
#define ONDREL_WIRE_FIELDS_CreateAgentToken(F)                                                     \
    F(wire::Number, expiresInSeconds, "expires_in_seconds", optional, 3600)
ONDREL_WIRE_RECORD(CreateAgentToken)

} // namespace ondrel::api_client

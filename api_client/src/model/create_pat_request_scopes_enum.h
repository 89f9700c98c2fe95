#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A scope of a new personal access token.
#define ONDREL_WIRE_VALUES_CreatePatRequestScopesEnum(V)                                           \
    V(ondColonRead, "ond:read")                                                                    \
    V(ondColonWrite, "ond:write")
ONDREL_WIRE_ENUM(CreatePatRequestScopesEnum)

} // namespace ondrel::api_client

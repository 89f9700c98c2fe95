#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A scope of a revoked personal access token.
#define ONDREL_WIRE_VALUES_RevokePatResponseScopesEnum(V)                                          \
    V(ondColonRead, "ond:read")                                                                    \
    V(ondColonWrite, "ond:write")
ONDREL_WIRE_ENUM(RevokePatResponseScopesEnum)

} // namespace ondrel::api_client

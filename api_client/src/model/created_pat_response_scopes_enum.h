#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A scope of a created personal access token.
#define ONDREL_WIRE_VALUES_CreatedPatResponseScopesEnum(V)                                         \
    V(ondColonRead, "ond:read")                                                                    \
    V(ondColonWrite, "ond:write")
ONDREL_WIRE_ENUM(CreatedPatResponseScopesEnum)

} // namespace ondrel::api_client

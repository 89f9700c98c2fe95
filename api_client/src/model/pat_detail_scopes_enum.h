#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A scope of a listed personal access token.
#define ONDREL_WIRE_VALUES_PatDetailScopesEnum(V)                                                  \
    V(ondColonRead, "ond:read")                                                                    \
    V(ondColonWrite, "ond:write")
ONDREL_WIRE_ENUM(PatDetailScopesEnum)

} // namespace ondrel::api_client

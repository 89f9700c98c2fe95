#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Which messages a search keeps by their heard state; the heard filter of SearchParameters.
#define ONDREL_WIRE_VALUES_HeardStatus(V)                                                          \
    V(heard, "heard")                                                                              \
    V(unheard, "unheard")                                                                          \
    V(any, "any")
ONDREL_WIRE_ENUM(HeardStatus)

} // namespace ondrel::api_client

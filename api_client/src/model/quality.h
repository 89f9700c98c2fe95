#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The quality of a voice.
#define ONDREL_WIRE_VALUES_Quality(V)                                                              \
    V(high, "high")                                                                                \
    V(medium, "medium")                                                                            \
    V(low, "low")
ONDREL_WIRE_ENUM(Quality)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The push service environment a device's token was issued for.
#define ONDREL_WIRE_VALUES_ApnsEnvironment(V)                                                      \
    V(sandbox, "sandbox")                                                                          \
    V(production, "production")
ONDREL_WIRE_ENUM(ApnsEnvironment)

} // namespace ondrel::api_client

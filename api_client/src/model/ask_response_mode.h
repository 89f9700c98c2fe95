#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether an ask takes one answer or one per user.
#define ONDREL_WIRE_VALUES_AskResponseMode(V)                                                      \
    V(single, "single")                                                                            \
    V(perUser, "per_user")
ONDREL_WIRE_ENUM(AskResponseMode)

} // namespace ondrel::api_client

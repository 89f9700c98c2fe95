#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What happens to a labelled message when it is listened to.
#define ONDREL_WIRE_VALUES_LabelBehavior(V)                                                        \
    V(removeOnListenStart, "removeOnListenStart")                                                  \
    V(removeWhenHeard, "removeWhenHeard")                                                          \
    V(persistent, "persistent")
ONDREL_WIRE_ENUM(LabelBehavior)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// When a new label comes off a message by itself.
#define ONDREL_TRANSFER_VALUES_CreateLabelBehavior(V)                                              \
    V(removeonlistenstart, "removeOnListenStart")                                                  \
    V(removewhenheard, "removeWhenHeard")                                                          \
    V(persistent, "persistent")
ONDREL_TRANSFER_ENUM(CreateLabelBehavior)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// When a label comes off a message by itself. The value names are lower case; the wire texts
// are not.
#define ONDREL_TRANSFER_VALUES_LabelBehavior(V)                                                    \
    V(removeonlistenstart, "removeOnListenStart")                                                  \
    V(removewhenheard, "removeWhenHeard")                                                          \
    V(persistent, "persistent")
ONDREL_TRANSFER_ENUM(LabelBehavior)

} // namespace ondrel::second_api_client

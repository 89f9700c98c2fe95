#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How many listeners have heard all of a message.
#define ONDREL_TRANSFER_VALUES_MessageHeardStatusCaughtUp(V)                                       \
    V(all, "all")                                                                                  \
    V(some, "some")                                                                                \
    V(none, "none")
ONDREL_TRANSFER_ENUM(MessageHeardStatusCaughtUp)

} // namespace ondrel::second_api_client

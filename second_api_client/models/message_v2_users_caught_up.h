#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How many of the listeners of a message have heard all of it.
#define ONDREL_TRANSFER_VALUES_MessageV2UsersCaughtUp(V)                                           \
    V(all, "all")                                                                                  \
    V(some, "some")                                                                                \
    V(none, "none")
ONDREL_TRANSFER_ENUM(MessageV2UsersCaughtUp)

} // namespace ondrel::second_api_client

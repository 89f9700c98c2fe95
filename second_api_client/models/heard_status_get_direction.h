#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The direction argument of reading heard states.
#define ONDREL_TRANSFER_VALUES_HeardStatusGetDirection(V)                                          \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(HeardStatusGetDirection)

} // namespace ondrel::second_api_client

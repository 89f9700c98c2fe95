#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "direction" query value of the user's own action items.
#define ONDREL_TRANSFER_VALUES_ActionItemsMineGetDirection(V)                                      \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(ActionItemsMineGetDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "direction" query value of a conversation's action items.
#define ONDREL_TRANSFER_VALUES_ActionItemsContainerTypeContainerIdGetDirection(V)                  \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(ActionItemsContainerTypeContainerIdGetDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "direction" query value of a conversation's action-item ids.
#define ONDREL_TRANSFER_VALUES_ActionItemsContainerTypeContainerIdIdsGetDirection(V)               \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(ActionItemsContainerTypeContainerIdIdsGetDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "status" query value of a conversation's action items.
#define ONDREL_TRANSFER_VALUES_ActionItemsContainerTypeContainerIdGetStatus(V)                     \
    V(suggested, "suggested")                                                                      \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_TRANSFER_ENUM(ActionItemsContainerTypeContainerIdGetStatus)

} // namespace ondrel::second_api_client

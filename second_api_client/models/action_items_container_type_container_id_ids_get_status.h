#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "status" query value of a conversation's action-item ids (never sent).
#define ONDREL_TRANSFER_VALUES_ActionItemsContainerTypeContainerIdIdsGetStatus(V)                  \
    V(suggested, "suggested")                                                                      \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_TRANSFER_ENUM(ActionItemsContainerTypeContainerIdIdsGetStatus)

} // namespace ondrel::second_api_client

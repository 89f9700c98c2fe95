#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "status" query value of the user's own action items.
#define ONDREL_TRANSFER_VALUES_ActionItemsMineGetStatus(V)                                         \
    V(suggested, "suggested")                                                                      \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_TRANSFER_ENUM(ActionItemsMineGetStatus)

} // namespace ondrel::second_api_client

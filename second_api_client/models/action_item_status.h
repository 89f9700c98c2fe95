#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Where an action item stands: suggested by the service, to do, or done.
#define ONDREL_TRANSFER_VALUES_ActionItemStatus(V)                                                 \
    V(suggested, "suggested")                                                                      \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_TRANSFER_ENUM(ActionItemStatus)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The status filter an action-item page was read with.
#define ONDREL_TRANSFER_VALUES_ListActionItemsFiltersStatus(V)                                     \
    V(suggested, "suggested")                                                                      \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_TRANSFER_ENUM(ListActionItemsFiltersStatus)

} // namespace ondrel::second_api_client

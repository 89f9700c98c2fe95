#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The states a status change may move an item to; an item is never moved back to suggested.
#define ONDREL_TRANSFER_VALUES_UpdateActionItemStatusPayloadStatus(V)                              \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_TRANSFER_ENUM(UpdateActionItemStatusPayloadStatus)

} // namespace ondrel::second_api_client

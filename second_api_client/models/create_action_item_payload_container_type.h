#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What a new action item belongs to.
#define ONDREL_TRANSFER_VALUES_CreateActionItemPayloadContainerType(V)                             \
    V(channel, "channel")                                                                          \
    V(folder, "folder")
ONDREL_TRANSFER_ENUM(CreateActionItemPayloadContainerType)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What an action item belongs to.
#define ONDREL_TRANSFER_VALUES_ActionItemContainerType(V)                                          \
    V(channel, "channel")                                                                          \
    V(folder, "folder")
ONDREL_TRANSFER_ENUM(ActionItemContainerType)

} // namespace ondrel::second_api_client

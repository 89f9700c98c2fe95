#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may see a forward being created.
#define ONDREL_TRANSFER_VALUES_CreateForwardMessageVisibility(V)                                   \
    V(channel, "channel")                                                                          \
    V(public_, "public")
ONDREL_TRANSFER_ENUM(CreateForwardMessageVisibility)

} // namespace ondrel::second_api_client

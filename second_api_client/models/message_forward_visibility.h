#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may see a forward of a message.
#define ONDREL_TRANSFER_VALUES_MessageForwardVisibility(V)                                         \
    V(channel, "channel")                                                                          \
    V(public_, "public")
ONDREL_TRANSFER_ENUM(MessageForwardVisibility)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether the audio of a message was recorded whole or streamed while it was made.
#define ONDREL_TRANSFER_VALUES_MessageV2AudioDelivery(V)                                           \
    V(recording, "recording")                                                                      \
    V(streaming, "streaming")
ONDREL_TRANSFER_ENUM(MessageV2AudioDelivery)

} // namespace ondrel::second_api_client

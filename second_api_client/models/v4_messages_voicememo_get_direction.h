#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The direction argument of listing voice memos.
#define ONDREL_TRANSFER_VALUES_V4MessagesVoicememoGetDirection(V)                                  \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(V4MessagesVoicememoGetDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "direction" query value of the AI response history.
#define ONDREL_TRANSFER_VALUES_ResponsesGetDirection(V)                                            \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(ResponsesGetDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Which way a message fetch runs from its date; the facade maps it to the first client's
// direction texts.
#define ONDREL_TRANSFER_VALUES_MessageQueryParametersDirection(V)                                  \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(MessageQueryParametersDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/open_graph_message.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of the message preview request; an answer without a preview fails.
#define ONDREL_WIRE_FIELDS_MessageResponse(F)                                                      \
    F(bool, success, "success", required)                                                          \
    F(OpenGraphMessage, data, "data", required)
ONDREL_WIRE_RECORD(MessageResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The form of an AI prompt's results.
#define ONDREL_WIRE_VALUES_ResponseFormat(V)                                                       \
    V(text, "text")                                                                                \
    V(json, "json")
ONDREL_WIRE_ENUM(ResponseFormat)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The state of an ask; "canceled" has one l on the wire.
#define ONDREL_WIRE_VALUES_AskStatus(V)                                                            \
    V(pending, "pending")                                                                          \
    V(answered, "answered")                                                                        \
    V(expired, "expired")                                                                          \
    V(canceled, "canceled")
ONDREL_WIRE_ENUM(AskStatus)

} // namespace ondrel::api_client

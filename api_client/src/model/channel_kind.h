#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether a conversation is a standard one or derived from other conversations.
#define ONDREL_WIRE_VALUES_ChannelKind(V)                                                          \
    V(standard, "standard")                                                                        \
    V(derived, "derived")
ONDREL_WIRE_ENUM(ChannelKind)

} // namespace ondrel::api_client

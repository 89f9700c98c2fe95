#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of share asked for when a link is made.
#define ONDREL_WIRE_VALUES_CreateMessageShareLinkShareTypeEnum(V)                                  \
    V(forward, "forward")                                                                          \
    V(link, "link")
ONDREL_WIRE_ENUM(CreateMessageShareLinkShareTypeEnum)

} // namespace ondrel::api_client

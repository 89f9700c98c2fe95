#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who may open a share link that is being made.
#define ONDREL_WIRE_VALUES_CreateMessageShareLinkAccessTypeEnum(V)                                 \
    V(public_, "public")                                                                           \
    V(specified, "specified")                                                                      \
    V(forward, "forward")
ONDREL_WIRE_ENUM(CreateMessageShareLinkAccessTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who may open a share link of MessageShareLinkWithMessageV6: anyone, the listed audiences, or the
// people of a forward.
#define ONDREL_WIRE_VALUES_MessageShareLinkWithMessageV6AccessTypeEnum(V)                          \
    V(public_, "public")                                                                           \
    V(specified, "specified")                                                                      \
    V(forward, "forward")
ONDREL_WIRE_ENUM(MessageShareLinkWithMessageV6AccessTypeEnum)

} // namespace ondrel::api_client

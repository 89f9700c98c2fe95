#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of resource an access answer is about.
#define ONDREL_WIRE_VALUES_WhoHasAccessResponseResourceTypeEnum(V)                                 \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")                                                                          \
    V(message, "message")                                                                          \
    V(sharelink, "sharelink")
ONDREL_WIRE_ENUM(WhoHasAccessResponseResourceTypeEnum)

} // namespace ondrel::api_client

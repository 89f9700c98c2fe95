#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of resource whose access is asked about.
#define ONDREL_WIRE_VALUES_WhoHasAccessPayloadResourceTypeEnum(V)                                  \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")                                                                          \
    V(message, "message")                                                                          \
    V(sharelink, "sharelink")
ONDREL_WIRE_ENUM(WhoHasAccessPayloadResourceTypeEnum)

} // namespace ondrel::api_client

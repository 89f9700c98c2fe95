#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of entity whose attribute changed.
#define ONDREL_WIRE_VALUES_DataChangedInfoEntityTypeEnum(V)                                        \
    V(user, "user")                                                                                \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")
ONDREL_WIRE_ENUM(DataChangedInfoEntityTypeEnum)

} // namespace ondrel::api_client

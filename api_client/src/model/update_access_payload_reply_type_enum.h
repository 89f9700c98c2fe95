#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether replies through a share link are shared or private, after a change of access.
#define ONDREL_WIRE_VALUES_UpdateAccessPayloadReplyTypeEnum(V)                                     \
    V(shared, "shared")                                                                            \
    V(privateOnly, "private_only")
ONDREL_WIRE_ENUM(UpdateAccessPayloadReplyTypeEnum)

} // namespace ondrel::api_client

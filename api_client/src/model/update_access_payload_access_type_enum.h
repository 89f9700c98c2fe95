#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who may open a share link after a change of access.
#define ONDREL_WIRE_VALUES_UpdateAccessPayloadAccessTypeEnum(V)                                    \
    V(specified, "specified")                                                                      \
    V(public_, "public")
ONDREL_WIRE_ENUM(UpdateAccessPayloadAccessTypeEnum)

} // namespace ondrel::api_client

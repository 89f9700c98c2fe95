#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of share links.
#define ONDREL_WIRE_VALUES_GetMessageShareLinksBySharedMessageFilterDirectionEnum(V)               \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(GetMessageShareLinksBySharedMessageFilterDirectionEnum)

} // namespace ondrel::api_client

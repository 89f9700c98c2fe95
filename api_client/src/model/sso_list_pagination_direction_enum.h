#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of a single sign-on listing.
#define ONDREL_WIRE_VALUES_SsoListPaginationDirectionEnum(V)                                       \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(SsoListPaginationDirectionEnum)

} // namespace ondrel::api_client

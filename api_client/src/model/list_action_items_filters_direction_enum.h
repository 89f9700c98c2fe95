#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of action items.
#define ONDREL_WIRE_VALUES_ListActionItemsFiltersDirectionEnum(V)                                  \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(ListActionItemsFiltersDirectionEnum)

} // namespace ondrel::api_client

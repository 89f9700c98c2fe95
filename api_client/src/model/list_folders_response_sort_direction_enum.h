#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The order of a folder listing; upper-case names and texts.
#define ONDREL_WIRE_VALUES_ListFoldersResponseSortDirectionEnum(V)                                 \
    V(ASC, "ASC")                                                                                  \
    V(DESC, "DESC")
ONDREL_WIRE_ENUM(ListFoldersResponseSortDirectionEnum)

} // namespace ondrel::api_client

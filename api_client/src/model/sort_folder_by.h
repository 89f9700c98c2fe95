#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The field by which folders are listed.
#define ONDREL_WIRE_VALUES_SortFolderBy(V)                                                         \
    V(createdAt, "created_at")                                                                     \
    V(lastUpdatedAt, "last_updated_at")                                                            \
    V(nameValue, "name")
ONDREL_WIRE_ENUM(SortFolderBy)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What an item of an avatar layout is.
#define ONDREL_WIRE_VALUES_AvatarGridItemType(V)                                                   \
    V(row, "row")                                                                                  \
    V(column, "column")                                                                            \
    V(image, "image")                                                                              \
    V(text, "text")
ONDREL_WIRE_ENUM(AvatarGridItemType)

} // namespace ondrel::api_client

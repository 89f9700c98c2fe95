#pragma once

#include "api_client/src/model/avatar_grid_item.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How a conversation's picture is composed from avatars: a grid of items; the two count keys
// are camel case.
#define ONDREL_WIRE_FIELDS_AvatarLayout(F)                                                         \
    F(wire::List<AvatarGridItem>, avatars, "avatars", always)                                      \
    F(wire::Number, numRows, "numRows", required)                                                  \
    F(wire::Number, numColumns, "numColumns", required)
ONDREL_WIRE_RECORD(AvatarLayout)

} // namespace ondrel::api_client

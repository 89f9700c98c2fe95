#pragma once

#include "api_client/src/model/avatar_grid_item_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One item of an avatar layout (a row, a column, an image or a text) with the items it holds.
#define ONDREL_WIRE_FIELDS_AvatarGridItem(F)                                                       \
    F(wire::List<AvatarGridItem>, children, "children", always)                                    \
    F(AvatarGridItemType, type, "type", required)                                                  \
    F(QString, imageUrl, "image_url", optionalNullable)                                            \
    F(QString, text, "text", optionalNullable)
ONDREL_WIRE_RECORD(AvatarGridItem)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/avatar_grid_item_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One cell of a conversation's avatar grid: a row or column holding further cells, an image or
// a text. Cells nest through `children`; the reader's depth limit bounds a hostile tree.
#define ONDREL_TRANSFER_FIELDS_AvatarGridItem(F)                                                   \
    F(transfer::List<AvatarGridItem>, children, "children", always)                                \
    F(AvatarGridItemType, type, "type", always)                                                    \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, text, "text", optional)
ONDREL_TRANSFER_OBJECT(AvatarGridItem)

} // namespace ondrel::second_api_client

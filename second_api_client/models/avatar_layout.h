#pragma once

#include "second_api_client/models/avatar_grid_item.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How a conversation's avatar is composed from its members' pictures.
#define ONDREL_TRANSFER_FIELDS_AvatarLayout(F)                                                     \
    F(transfer::List<AvatarGridItem>, avatars, "avatars", always)                                  \
    F(double, numRows, "numRows", required)                                                        \
    F(double, numColumns, "numColumns", required)
ONDREL_TRANSFER_OBJECT(AvatarLayout)

} // namespace ondrel::second_api_client

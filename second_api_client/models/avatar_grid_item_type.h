#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What one cell of an avatar grid is.
#define ONDREL_TRANSFER_VALUES_AvatarGridItemType(V)                                               \
    V(row, "row")                                                                                  \
    V(column, "column")                                                                            \
    V(image, "image")                                                                              \
    V(text, "text")
ONDREL_TRANSFER_ENUM(AvatarGridItemType)

} // namespace ondrel::second_api_client

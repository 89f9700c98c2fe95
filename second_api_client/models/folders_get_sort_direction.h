#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "sort_direction" query value of the folder list (never sent).
#define ONDREL_TRANSFER_VALUES_FoldersGetSortDirection(V)                                          \
    V(asc, "ASC")                                                                                  \
    V(desc, "DESC")
ONDREL_TRANSFER_ENUM(FoldersGetSortDirection)

} // namespace ondrel::second_api_client

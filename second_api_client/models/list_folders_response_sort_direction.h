#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The order of a folder list.
#define ONDREL_TRANSFER_VALUES_ListFoldersResponseSortDirection(V)                                 \
    V(asc, "ASC")                                                                                  \
    V(desc, "DESC")
ONDREL_TRANSFER_ENUM(ListFoldersResponseSortDirection)

} // namespace ondrel::second_api_client

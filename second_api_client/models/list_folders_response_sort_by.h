#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What a folder list is sorted by.
#define ONDREL_TRANSFER_VALUES_ListFoldersResponseSortBy(V)                                        \
    V(createdAt, "created_at")                                                                     \
    V(lastUpdatedAt, "last_updated_at")                                                            \
    V(name, "name")
ONDREL_TRANSFER_ENUM(ListFoldersResponseSortBy)

} // namespace ondrel::second_api_client

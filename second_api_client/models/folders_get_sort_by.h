#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "sort_by" query value of the folder list (never sent).
#define ONDREL_TRANSFER_VALUES_FoldersGetSortBy(V)                                                 \
    V(createdAt, "created_at")                                                                     \
    V(lastUpdatedAt, "last_updated_at")                                                            \
    V(name, "name")
ONDREL_TRANSFER_ENUM(FoldersGetSortBy)

} // namespace ondrel::second_api_client

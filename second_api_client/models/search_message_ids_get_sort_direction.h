#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The direction of a message-id search.
#define ONDREL_TRANSFER_VALUES_SearchMessageIdsGetSortDirection(V)                                 \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(SearchMessageIdsGetSortDirection)

} // namespace ondrel::second_api_client

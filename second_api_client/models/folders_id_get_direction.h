#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "direction" query value of one folder's fetch.
#define ONDREL_TRANSFER_VALUES_FoldersIdGetDirection(V)                                            \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(FoldersIdGetDirection)

} // namespace ondrel::second_api_client

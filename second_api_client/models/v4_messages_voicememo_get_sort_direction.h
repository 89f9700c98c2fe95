#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The sort argument of listing voice memos; the service writes it in capitals.
#define ONDREL_TRANSFER_VALUES_V4MessagesVoicememoGetSortDirection(V)                              \
    V(asc, "ASC")                                                                                  \
    V(desc, "DESC")
ONDREL_TRANSFER_ENUM(V4MessagesVoicememoGetSortDirection)

} // namespace ondrel::second_api_client

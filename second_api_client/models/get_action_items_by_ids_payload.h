#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The ids of the action items to fetch; callers send at most 100 per request.
#define ONDREL_TRANSFER_FIELDS_GetActionItemsByIdsPayload(F)                                       \
    F(transfer::List<QString>, ids, "ids", always)
ONDREL_TRANSFER_OBJECT(GetActionItemsByIdsPayload)

} // namespace ondrel::second_api_client

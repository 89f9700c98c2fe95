#pragma once

#include "second_api_client/models/get_user_ids_by_reverse_lookup_response_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The result of a reverse look-up. Each found entry is an object whose text values are user
// ids.
#define ONDREL_TRANSFER_FIELDS_GetUserIdsByReverseLookupResponse(F)                                \
    F(GetUserIdsByReverseLookupResponseType, type, "type", always)                                 \
    F(double, totalLookupCount, "total_lookup_count", required)                                    \
    F(double, totalFoundCount, "total_found_count", required)                                      \
    F(transfer::List<wire::JsonValue>, reverseLookup, "reverse_lookup", always)
ONDREL_TRANSFER_OBJECT(GetUserIdsByReverseLookupResponse)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/get_user_ids_by_reverse_lookup_response_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of a reverse look-up: two counts and the entries found, each any JSON, kept as
// received.
#define ONDREL_WIRE_FIELDS_GetUserIdsByReverseLookupResponse(F)                                    \
    F(GetUserIdsByReverseLookupResponseTypeEnum, type, "type", required)                           \
    F(wire::Number, totalLookupCount, "total_lookup_count", required)                              \
    F(wire::Number, totalFoundCount, "total_found_count", required)                                \
    F(wire::List<wire::JsonValue>, reverseLookup, "reverse_lookup", always)
ONDREL_WIRE_RECORD(GetUserIdsByReverseLookupResponse)

} // namespace ondrel::api_client

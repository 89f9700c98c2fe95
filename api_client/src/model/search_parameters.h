#pragma once

#include "api_client/src/model/heard_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The message filter of a playlist. Every key is always written, as null while unset; an empty
// list differs from an unset one. Only the heard filter is required, under the camel-case key
// "heardStatus".
#define ONDREL_WIRE_FIELDS_SearchParameters(F)                                                     \
    F(wire::List<QString>, labelGuids, "label_guids", requiredNullable)                            \
    F(wire::List<QString>, userGuids, "user_guids", requiredNullable)                              \
    F(wire::List<QString>, taggedUserGuids, "tagged_user_guids", requiredNullable)                 \
    F(wire::List<QString>, channelGuids, "channel_guids", requiredNullable)                        \
    F(DateTime, beginDate, "begin_date", requiredNullable)                                         \
    F(DateTime, endDate, "end_date", requiredNullable)                                             \
    F(HeardStatus, heardStatus, "heardStatus", required)                                           \
    F(wire::Number, limit, "limit", requiredNullable)
ONDREL_WIRE_RECORD(SearchParameters)

} // namespace ondrel::api_client

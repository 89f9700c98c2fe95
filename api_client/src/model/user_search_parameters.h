#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user search by free text, by ids or by time of last change. Every key is always written, as
// null while unset, the list included.
#define ONDREL_WIRE_FIELDS_UserSearchParameters(F)                                                 \
    F(QString, query, "query", requiredNullable)                                                   \
    F(wire::List<QString>, userGuids, "user_guids", requiredNullable)                              \
    F(DateTime, lastUpdated, "last_updated", requiredNullable)
ONDREL_WIRE_RECORD(UserSearchParameters)

} // namespace ondrel::api_client

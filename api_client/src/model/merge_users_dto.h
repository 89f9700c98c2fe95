#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Two users to merge: the first into the second.
#define ONDREL_WIRE_FIELDS_MergeUsersDto(F)                                                        \
    F(QString, fromUserGuid, "from_user_guid", required)                                           \
    F(QString, intoUserGuid, "into_user_guid", required)
ONDREL_WIRE_RECORD(MergeUsersDto)

} // namespace ondrel::api_client

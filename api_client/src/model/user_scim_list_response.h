#pragma once

#include "api_client/src/model/user_scim.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of SCIM users. The members go under "Resources", with a capital R; any other spelling
// is no key of this record.
#define ONDREL_WIRE_FIELDS_UserSCIMListResponse(F)                                                 \
    F(wire::List<QString>, schemas, "schemas", always)                                             \
    F(wire::Number, totalResults, "totalResults", required)                                        \
    F(wire::Number, startIndex, "startIndex", required)                                            \
    F(wire::Number, itemsPerPage, "itemsPerPage", required)                                        \
    F(wire::List<UserSCIM>, resources, "Resources", always)
ONDREL_WIRE_RECORD(UserSCIMListResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/added_user.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The outcome of adding users to a workspace. Both lists are optional: a list the answer left out
// stays unset and is not the same as an empty one.
#define ONDREL_WIRE_FIELDS_AddUsersResponse(F)                                                     \
    F(wire::List<AddedUser>, addedUsers, "added_users", optional)                                  \
    F(wire::List<AddedUser>, failedUsers, "failed_users", optional)
ONDREL_WIRE_RECORD(AddUsersResponse)

} // namespace ondrel::api_client

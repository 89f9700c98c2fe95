#pragma once

#include "second_api_client/models/added_user.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of adding people to a workspace: who was added and who was not.
#define ONDREL_TRANSFER_FIELDS_AddUsersResponse(F)                                                 \
    F(transfer::List<AddedUser>, addedUsers, "added_users", always)                                \
    F(transfer::List<AddedUser>, failedUsers, "failed_users", always)
ONDREL_TRANSFER_OBJECT(AddUsersResponse)

} // namespace ondrel::second_api_client

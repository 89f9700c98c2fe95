#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What an invited member is named by.
#define ONDREL_TRANSFER_VALUES_RoleAssignmentValueType(V)                                          \
    V(userguid, "userGuid")                                                                        \
    V(phonenumber, "phoneNumber")                                                                  \
    V(emailaddress, "emailAddress")
ONDREL_TRANSFER_ENUM(RoleAssignmentValueType)

} // namespace ondrel::second_api_client

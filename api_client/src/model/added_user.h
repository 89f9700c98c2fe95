#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One user's outcome when users are added to a workspace.
#define ONDREL_WIRE_FIELDS_AddedUser(F)                                                            \
    F(QString, userGuid, "user_guid", optional)                                                    \
    F(QString, email, "email", optional)                                                           \
    F(QString, phone, "phone", optional)                                                           \
    F(bool, success, "success", required)                                                          \
    F(QString, message, "message", optional)
ONDREL_WIRE_RECORD(AddedUser)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that invites one user to a workspace, by user id, e-mail address or phone number.
#define ONDREL_WIRE_FIELDS_InviteUserDto(F)                                                        \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, userGuid, "user_guid", optional)                                                    \
    F(QString, email, "email", optional)                                                           \
    F(QString, phone, "phone", optional)
ONDREL_WIRE_RECORD(InviteUserDto)

} // namespace ondrel::api_client

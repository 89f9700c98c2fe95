#pragma once

#include "api_client/src/model/invite_users_info_invite_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The invitees an invite notification describes; every field is optional.
#define ONDREL_WIRE_FIELDS_InviteUsersInfo(F)                                                      \
    F(InviteUsersInfoInviteTypeEnum, inviteType, "invite_type", optional)                          \
    F(QString, invitedEmail, "invited_email", optionalNullable)                                    \
    F(QString, invitedPhone, "invited_phone", optionalNullable)                                    \
    F(QString, invitedUserId, "invited_user_id", optionalNullable)                                 \
    F(wire::Number, totalInvited, "total_invited", optional)                                       \
    F(QString, invitedToken, "invited_token", optional)
ONDREL_WIRE_RECORD(InviteUsersInfo)

} // namespace ondrel::api_client

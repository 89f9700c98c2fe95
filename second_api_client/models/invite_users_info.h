#pragma once

#include "second_api_client/models/invite_users_info_invite_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who was invited, for invitation notifications. The invitation token is the service's own;
// it is never logged.
#define ONDREL_TRANSFER_FIELDS_InviteUsersInfo(F)                                                  \
    F(InviteUsersInfoInviteType, inviteType, "invite_type", always)                                \
    F(QString, invitedEmail, "invited_email", optional)                                            \
    F(QString, invitedPhone, "invited_phone", optional)                                            \
    F(QString, invitedUserId, "invited_user_id", optional)                                         \
    F(double, totalInvited, "total_invited", optional)                                             \
    F(QString, invitedToken, "invited_token", optional)
ONDREL_TRANSFER_OBJECT(InviteUsersInfo)

} // namespace ondrel::second_api_client

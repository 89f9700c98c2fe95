#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One person to add to a workspace, named by exactly one of the three keys. Sent only.
#define ONDREL_TRANSFER_FIELDS_UserInfo(F)                                                         \
    F(QString, userGuid, "user_guid", optional)                                                    \
    F(QString, email, "email", optional)                                                           \
    F(QString, phone, "phone", optional)
ONDREL_TRANSFER_OBJECT(UserInfo)

} // namespace ondrel::second_api_client

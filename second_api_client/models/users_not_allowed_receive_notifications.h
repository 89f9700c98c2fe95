#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A user whom a message may not notify, with the phone that was refused.
#define ONDREL_TRANSFER_FIELDS_UsersNotAllowedReceiveNotifications(F)                              \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, phone, "phone", required)
ONDREL_TRANSFER_OBJECT(UsersNotAllowedReceiveNotifications)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A user whom a message may not notify, with the phone or e-mail address that was refused.
#define ONDREL_TRANSFER_FIELDS_UsersNotAllowedReceiveNotificationsV2(F)                            \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, phone, "phone", optional)                                                           \
    F(QString, email, "email", optional)
ONDREL_TRANSFER_OBJECT(UsersNotAllowedReceiveNotificationsV2)

} // namespace ondrel::second_api_client

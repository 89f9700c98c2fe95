#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user who may not be notified of a message, first form: the phone number is always given.
#define ONDREL_WIRE_FIELDS_UsersNotAllowedReceiveNotifications(F)                                  \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, phone, "phone", required)
ONDREL_WIRE_RECORD(UsersNotAllowedReceiveNotifications)

} // namespace ondrel::api_client

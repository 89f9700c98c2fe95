#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user who may not be notified of a version-6 message; the fields of the second form of the
// version-2 message.
#define ONDREL_WIRE_FIELDS_UserNotAllowedReceiveNotification(F)                                    \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, phone, "phone", optionalNullable)                                                   \
    F(QString, email, "email", optionalNullable)
ONDREL_WIRE_RECORD(UserNotAllowedReceiveNotification)

} // namespace ondrel::api_client

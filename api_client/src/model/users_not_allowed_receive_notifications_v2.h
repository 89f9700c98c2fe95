#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user who may not be notified of a message, second form: phone and e-mail address may be
// missing.
#define ONDREL_WIRE_FIELDS_UsersNotAllowedReceiveNotificationsV2(F)                                \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, phone, "phone", optionalNullable)                                                   \
    F(QString, email, "email", optionalNullable)
ONDREL_WIRE_RECORD(UsersNotAllowedReceiveNotificationsV2)

} // namespace ondrel::api_client

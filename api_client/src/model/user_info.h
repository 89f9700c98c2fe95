#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One person named in a request, by user id, e-mail address or phone number; none of the three is
// required.
#define ONDREL_WIRE_FIELDS_UserInfo(F)                                                             \
    F(QString, userGuid, "user_guid", optional)                                                    \
    F(QString, email, "email", optional)                                                           \
    F(QString, phone, "phone", optional)
ONDREL_WIRE_RECORD(UserInfo)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A test user to create; the e-mail address and the phone number are always written, null while
// unknown.
#define ONDREL_WIRE_FIELDS_CreateTestUser(F)                                                       \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(QString, email, "email", requiredNullable)                                                   \
    F(QString, phone, "phone", requiredNullable)
ONDREL_WIRE_RECORD(CreateTestUser)

} // namespace ondrel::api_client

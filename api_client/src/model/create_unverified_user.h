#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user to create from a name and an e-mail address.
#define ONDREL_WIRE_FIELDS_CreateUnverifiedUser(F)                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, email, "email", required)
ONDREL_WIRE_RECORD(CreateUnverifiedUser)

} // namespace ondrel::api_client

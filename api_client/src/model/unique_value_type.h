#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What names a person in a role assignment; camel-case wire texts.
#define ONDREL_WIRE_VALUES_UniqueValueType(V)                                                      \
    V(userGuid, "userGuid")                                                                        \
    V(phoneNumber, "phoneNumber")                                                                  \
    V(emailAddress, "emailAddress")
ONDREL_WIRE_ENUM(UniqueValueType)

} // namespace ondrel::api_client

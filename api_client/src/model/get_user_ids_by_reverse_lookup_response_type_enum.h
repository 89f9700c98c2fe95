#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of value a reverse look-up of users goes by.
#define ONDREL_WIRE_VALUES_GetUserIdsByReverseLookupResponseTypeEnum(V)                            \
    V(email, "email")                                                                              \
    V(phone, "phone")                                                                              \
    V(ondrelLink, "ondrel_link")                                                                   \
    V(nameValue, "name")
ONDREL_WIRE_ENUM(GetUserIdsByReverseLookupResponseTypeEnum)

} // namespace ondrel::api_client

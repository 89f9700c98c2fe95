#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a kept notification; "newUser" is camel case on the wire.
#define ONDREL_WIRE_VALUES_NotificationTypeEnum(V)                                                 \
    V(message, "message")                                                                          \
    V(tag, "tag")                                                                                  \
    V(newUser, "newUser")
ONDREL_WIRE_ENUM(NotificationTypeEnum)

} // namespace ondrel::api_client

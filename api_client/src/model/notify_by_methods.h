#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Which delivery methods one notification event kind uses. An unset flag is neither true nor false:
// it is not written.
#define ONDREL_WIRE_FIELDS_NotifyByMethods(F)                                                      \
    F(bool, email, "email", optional)                                                              \
    F(bool, sms, "sms", optional)                                                                  \
    F(bool, push, "push", optional)
ONDREL_WIRE_RECORD(NotifyByMethods)

} // namespace ondrel::api_client

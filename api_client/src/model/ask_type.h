#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of question an ask puts.
#define ONDREL_WIRE_VALUES_AskType(V)                                                              \
    V(singleChoice, "single_choice")                                                               \
    V(multiChoice, "multi_choice")                                                                 \
    V(form, "form")                                                                                \
    V(freeText, "free_text")                                                                       \
    V(permissionRequest, "permission_request")                                                     \
    V(connectAccount, "connect_account")
ONDREL_WIRE_ENUM(AskType)

} // namespace ondrel::api_client

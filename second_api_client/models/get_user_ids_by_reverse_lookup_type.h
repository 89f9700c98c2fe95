#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What the values of a reverse look-up are.
#define ONDREL_TRANSFER_VALUES_GetUserIdsByReverseLookupType(V)                                    \
    V(email, "email")                                                                              \
    V(phone, "phone")                                                                              \
    V(ondrelLink, "ondrel_link")                                                                   \
    V(name, "name")
ONDREL_TRANSFER_ENUM(GetUserIdsByReverseLookupType)

} // namespace ondrel::second_api_client

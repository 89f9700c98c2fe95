#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The user's favourite mark of a conversation: "Y" or "N", not a boolean.
#define ONDREL_TRANSFER_VALUES_PersonalizedChannelIsFavorite(V)                                    \
    V(n, "N")                                                                                      \
    V(y, "Y")
ONDREL_TRANSFER_ENUM(PersonalizedChannelIsFavorite)

} // namespace ondrel::second_api_client

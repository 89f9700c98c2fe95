#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether an account is a person or a bot.
#define ONDREL_TRANSFER_VALUES_UserDtoUserType(V)                                                  \
    V(user, "user")                                                                                \
    V(bot, "bot")
ONDREL_TRANSFER_ENUM(UserDtoUserType)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a contact is a person or a bot.
#define ONDREL_TRANSFER_VALUES_ContactUserType(V)                                                  \
    V(user, "user")                                                                                \
    V(bot, "bot")
ONDREL_TRANSFER_ENUM(ContactUserType)

} // namespace ondrel::second_api_client

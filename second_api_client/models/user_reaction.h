#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One user's reaction on a message.
#define ONDREL_TRANSFER_FIELDS_UserReaction(F)                                                     \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, reactionId, "reaction_id", required)
ONDREL_TRANSFER_OBJECT(UserReaction)

} // namespace ondrel::second_api_client

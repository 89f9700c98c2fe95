#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One person's reaction inside a version-2 reaction summary.
#define ONDREL_WIRE_FIELDS_UserReaction(F)                                                         \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, reactionId, "reaction_id", required)
ONDREL_WIRE_RECORD(UserReaction)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One person's reaction inside a version-6 reaction summary; the JSON of UserReaction, a type of
// its own.
#define ONDREL_WIRE_FIELDS_UserReactionV5(F)                                                       \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, reactionId, "reaction_id", required)
ONDREL_WIRE_RECORD(UserReactionV5)

} // namespace ondrel::api_client

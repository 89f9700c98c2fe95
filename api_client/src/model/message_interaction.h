#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One user's interaction with a message: how much they heard, whether they were notified, their
// reactions.
#define ONDREL_WIRE_FIELDS_MessageInteraction(F)                                                   \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::Number, heardMs, "heard_ms", required)                                                 \
    F(bool, isNotified, "is_notified", required)                                                   \
    F(wire::List<QString>, reactionIds, "reaction_ids", always)
ONDREL_WIRE_RECORD(MessageInteraction)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One user's interaction with a message: how far they heard it, whether they were notified,
// their reactions.
#define ONDREL_TRANSFER_FIELDS_MessageInteraction(F)                                               \
    F(QString, userId, "user_id", required)                                                        \
    F(double, heardMs, "heard_ms", required)                                                       \
    F(bool, isNotified, "is_notified", required)                                                   \
    F(transfer::List<QString>, reactionIds, "reaction_ids", always)
ONDREL_TRANSFER_OBJECT(MessageInteraction)

} // namespace ondrel::second_api_client

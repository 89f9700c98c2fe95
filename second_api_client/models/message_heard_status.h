#pragma once

#include "second_api_client/models/message_heard_status_caught_up.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How far the signed-in user has heard one message of a conversation.
#define ONDREL_TRANSFER_FIELDS_MessageHeardStatus(F)                                               \
    F(QString, messageId, "message_id", required)                                                  \
    F(MessageHeardStatusCaughtUp, caughtUp, "caught_up", always)                                   \
    F(double, channelSequence, "channel_sequence", required)                                       \
    F(DateTime, lastHeardAt, "last_heard_at", required)                                            \
    F(bool, notified, "notified", required)                                                        \
    F(double, heardMs, "heard_ms", required)
ONDREL_TRANSFER_OBJECT(MessageHeardStatus)

} // namespace ondrel::second_api_client

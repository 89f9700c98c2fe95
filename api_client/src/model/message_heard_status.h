#pragma once

#include "api_client/src/model/caught_up_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The heard state of one message for the signed-in user.
#define ONDREL_WIRE_FIELDS_MessageHeardStatus(F)                                                   \
    F(QString, messageId, "message_id", required)                                                  \
    F(CaughtUpStatus, caughtUp, "caught_up", required)                                             \
    F(wire::Number, channelSequence, "channel_sequence", required)                                 \
    F(DateTime, lastHeardAt, "last_heard_at", required)                                            \
    F(bool, notified, "notified", required)                                                        \
    F(wire::Number, heardMs, "heard_ms", required)
ONDREL_WIRE_RECORD(MessageHeardStatus)

} // namespace ondrel::api_client

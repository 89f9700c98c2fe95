#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Ends access through a forward, named by the forward or by the forwarded message.
#define ONDREL_WIRE_FIELDS_RevokeAccessToForward(F)                                                \
    F(QString, forwardId, "forward_id", optional)                                                  \
    F(QString, forwardedMessageId, "forwarded_message_id", optional)
ONDREL_WIRE_RECORD(RevokeAccessToForward)

} // namespace ondrel::api_client

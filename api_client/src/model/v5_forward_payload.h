#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The forward part of a message-creation body: the message forwarded.
#define ONDREL_WIRE_FIELDS_V5ForwardPayload(F)                                                     \
    F(QString, forwardedMessageId, "forwarded_message_id", required)                               \
    F(DateTime, endAccessAt, "end_access_at", optional)
ONDREL_WIRE_RECORD(V5ForwardPayload)

} // namespace ondrel::api_client

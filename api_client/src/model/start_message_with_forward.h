#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The forward part of a start body: the message that the new one forwards.
#define ONDREL_WIRE_FIELDS_StartMessageWithForward(F)                                              \
    F(QString, forwardedMessageId, "forwarded_message_id", required)                               \
    F(DateTime, endAccessAt, "end_access_at", optional)
ONDREL_WIRE_RECORD(StartMessageWithForward)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/create_forward_message_visibility_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks to forward a message; the end of access is a date-time, unlike the forward records.
#define ONDREL_WIRE_FIELDS_CreateForwardMessage(F)                                                 \
    F(QString, forwardedMessageId, "forwarded_message_id", required)                               \
    F(QString, messageId, "message_id", optional)                                                  \
    F(CreateForwardMessageVisibilityEnum, visibility, "visibility", required)                      \
    F(DateTime, endAccessAt, "end_access_at", optional)
ONDREL_WIRE_RECORD(CreateForwardMessage)

} // namespace ondrel::api_client

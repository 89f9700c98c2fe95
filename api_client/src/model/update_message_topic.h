#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Replaces the topic of a message.
#define ONDREL_WIRE_FIELDS_UpdateMessageTopic(F)                                                   \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, text, "text", required)
ONDREL_WIRE_RECORD(UpdateMessageTopic)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/send_conversation_signal_payload_signal_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A short-lived activity signal in a conversation.
#define ONDREL_WIRE_FIELDS_SendConversationSignalPayload(F)                                        \
    F(SendConversationSignalPayloadSignalTypeEnum, signalType, "signal_type", required)            \
    F(QString, body, "body", optional)                                                             \
    F(wire::Number, ttlMs, "ttl_ms", optional)                                                     \
    F(QString, messageId, "message_id", optional)
ONDREL_WIRE_RECORD(SendConversationSignalPayload)

} // namespace ondrel::api_client

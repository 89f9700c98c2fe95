#pragma once

#include "api_client/src/model/v5_forward_payload.h"
#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/src/model/v5_utm_data_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that creates a streamed message in a conversation. Only the conversation is required;
// the lists are written only once given, and then even when empty.
#define ONDREL_WIRE_FIELDS_CreateConversationStreamV5Payload(F)                                    \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, conversationId, "conversation_id", required)                                        \
    F(V5UtmDataPayload, utmData, "utm_data", optional)                                             \
    F(QString, replyToMessageId, "reply_to_message_id", optional)                                  \
    F(V5ForwardPayload, forward, "forward", optional)                                              \
    F(wire::List<QString>, taggedUserIds, "tagged_user_ids", optional)                             \
    F(wire::List<V5RequestAttachmentPayload>, attachments, "attachments", optional)
ONDREL_WIRE_RECORD(CreateConversationStreamV5Payload)

} // namespace ondrel::api_client

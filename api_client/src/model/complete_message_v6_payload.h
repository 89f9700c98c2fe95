#pragma once

#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A completion body made of a message id and its attachments. Unlike CompleteMessage, the list may
// be absent and is written only once given.
#define ONDREL_WIRE_FIELDS_CompleteMessageV6Payload(F)                                             \
    F(QString, messageId, "message_id", required)                                                  \
    F(wire::List<V5RequestAttachmentPayload>, attachments, "attachments", optional)
ONDREL_WIRE_RECORD(CompleteMessageV6Payload)

} // namespace ondrel::api_client

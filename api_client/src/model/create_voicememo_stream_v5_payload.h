#pragma once

#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A voice memo whose audio follows as a stream. Streamed memos are started through the second
// client; this form is kept so that its JSON is fixed.
#define ONDREL_WIRE_FIELDS_CreateVoicememoStreamV5Payload(F)                                       \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(wire::List<V5RequestAttachmentPayload>, attachments, "attachments", optional)
ONDREL_WIRE_RECORD(CreateVoicememoStreamV5Payload)

} // namespace ondrel::api_client

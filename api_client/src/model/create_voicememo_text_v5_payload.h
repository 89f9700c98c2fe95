#pragma once

#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A voice memo made from a text; the text may be empty but must be there.
#define ONDREL_WIRE_FIELDS_CreateVoicememoTextV5Payload(F)                                         \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(QString, transcript, "transcript", required)                                                 \
    F(wire::List<V5RequestAttachmentPayload>, attachments, "attachments", optional)
ONDREL_WIRE_RECORD(CreateVoicememoTextV5Payload)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A voice memo made of attachments only; the list is always written, empty or not.
#define ONDREL_WIRE_FIELDS_CreateVoicememoAttachmentV5Payload(F)                                   \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(wire::List<V5RequestAttachmentPayload>, attachments, "attachments", always)
ONDREL_WIRE_RECORD(CreateVoicememoAttachmentV5Payload)

} // namespace ondrel::api_client

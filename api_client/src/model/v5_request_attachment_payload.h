#pragma once

#include "api_client/src/model/attachment_status.h"
#include "api_client/src/model/attachment_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One attachment of a version-5 post: its kind and link, and what the client knows of its file.
#define ONDREL_WIRE_FIELDS_V5RequestAttachmentPayload(F)                                           \
    F(AttachmentType, type, "type", required)                                                      \
    F(QString, link, "link", required)                                                             \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, filename, "filename", optional)                                                     \
    F(QString, mimeType, "mime_type", optional)                                                    \
    F(wire::Number, lengthInBytes, "length_in_bytes", optional)                                    \
    F(AttachmentStatus, status, "status", optional)                                                \
    F(DateTime, createdAt, "created_at", optional)                                                 \
    F(wire::Number, percentComplete, "percent_complete", optional)
ONDREL_WIRE_RECORD(V5RequestAttachmentPayload)

} // namespace ondrel::api_client

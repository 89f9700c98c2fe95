#pragma once

#include "api_client/src/model/attachment_status.h"
#include "api_client/src/model/attachment_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One attachment as the client describes it to the service. "type" is always written, as null
// when unset; the link may be the empty text.
#define ONDREL_WIRE_FIELDS_RequestAttachment(F)                                                    \
    F(AttachmentType, type, "type", requiredNullable)                                              \
    F(QString, link, "link", required)                                                             \
    F(QString, clientId, "client_id", optional)                                                    \
    F(DateTime, createdAt, "created_at", optional)                                                 \
    F(QString, filename, "filename", optional)                                                     \
    F(QString, mimeType, "mime_type", optional)                                                    \
    F(wire::Number, lengthInBytes, "length_in_bytes", optional)                                    \
    F(wire::Number, latitude, "latitude", optional)                                                \
    F(wire::Number, longitude, "longitude", optional)                                              \
    F(AttachmentStatus, status, "status", optional)                                                \
    F(wire::Number, percentComplete, "percent_complete", optional)
ONDREL_WIRE_RECORD(RequestAttachment)

} // namespace ondrel::api_client

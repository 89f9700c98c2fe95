#pragma once

#include "api_client/src/model/attachment_status.h"
#include "api_client/src/model/attachment_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One attachment of a version-6 message: the id under "id", the address under "url" and the
// position as two flat reals. The pre-signed address carries a credential in its query.
#define ONDREL_WIRE_FIELDS_AttachmentV6(F)                                                         \
    F(QString, presignedUrl, "presigned_url", optional)                                            \
    F(DateTime, presignedUrlExpirationDate, "presigned_url_expiration_date", optional)             \
    F(QString, id, "id", required)                                                                 \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(AttachmentType, type, "type", required)                                                      \
    F(QString, url, "url", required)                                                               \
    F(QString, filename, "filename", optional)                                                     \
    F(QString, mimeType, "mime_type", optional)                                                    \
    F(wire::Number, lengthInBytes, "length_in_bytes", optional)                                    \
    F(AttachmentStatus, status, "status", optional)                                                \
    F(wire::Number, percentComplete, "percent_complete", optional)                                 \
    F(double, latitude, "latitude", optional)                                                      \
    F(double, longitude, "longitude", optional)
ONDREL_WIRE_RECORD(AttachmentV6)

} // namespace ondrel::api_client

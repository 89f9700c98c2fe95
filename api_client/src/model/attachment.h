#pragma once

#include "api_client/src/model/attachment_status.h"
#include "api_client/src/model/attachment_type.h"
#include "api_client/src/model/lat_lon.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One attachment of a version-2 message or of a conversation. The link is the web address, the
// stored file's address or the referenced record, depending on the type.
#define ONDREL_WIRE_FIELDS_Attachment(F)                                                           \
    F(QString, id, "_id", required)                                                                \
    F(QString, clientId, "client_id", optional)                                                    \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(AttachmentType, type, "type", required)                                                      \
    F(QString, link, "link", required)                                                             \
    F(DateTime, activeBegin, "active_begin", optional)                                             \
    F(DateTime, activeEnd, "active_end", optional)                                                 \
    F(QString, filename, "filename", optional)                                                     \
    F(QString, mimeType, "mime_type", optional)                                                    \
    F(wire::Number, lengthInBytes, "length_in_bytes", optional)                                    \
    F(LatLon, location, "location", optional)                                                      \
    F(AttachmentStatus, status, "status", optional)                                                \
    F(wire::Number, percentComplete, "percent_complete", optional)
ONDREL_WIRE_RECORD(Attachment)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/attachment_type.h"
#include "second_api_client/models/lat_lon.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// An attachment of a message as the service reports it.
#define ONDREL_TRANSFER_FIELDS_Attachment(F)                                                       \
    F(QString, id, "_id", required)                                                                \
    F(QString, clientId, "client_id", optional)                                                    \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(AttachmentType, type, "type", always)                                                        \
    F(QString, link, "link", required)                                                             \
    F(DateTime, activeBegin, "active_begin", optional)                                             \
    F(DateTime, activeEnd, "active_end", optional)                                                 \
    F(QString, filename, "filename", optional)                                                     \
    F(QString, mimeType, "mime_type", optional)                                                    \
    F(double, lengthInBytes, "length_in_bytes", optional)                                          \
    F(LatLon, location, "location", optional)
ONDREL_TRANSFER_OBJECT(Attachment)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/models/request_attachment_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One attachment to add to a message. This client adds links only, so everything but the
// address is left unset (and sent as null).
#define ONDREL_TRANSFER_FIELDS_RequestAttachment(F)                                                \
    F(RequestAttachmentType, type, "type", always, RequestAttachmentType::link)                    \
    F(QString, link, "link", required)                                                             \
    F(QString, clientId, "client_id", optional)                                                    \
    F(DateTime, createdAt, "created_at", optional)                                                 \
    F(QString, filename, "filename", optional)                                                     \
    F(QString, mimeType, "mime_type", optional)                                                    \
    F(double, lengthInBytes, "length_in_bytes", optional)                                          \
    F(double, latitude, "latitude", optional)                                                      \
    F(double, longitude, "longitude", optional)
ONDREL_TRANSFER_OBJECT(RequestAttachment)

} // namespace ondrel::second_api_client

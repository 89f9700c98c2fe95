#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One attachment of a bulk request with the signed URL the service made for it.
#define ONDREL_WIRE_FIELDS_BulkAttachmentResult(F)                                                 \
    F(QString, attachmentId, "attachment_id", required)                                            \
    F(QString, signedUrl, "signed_url", required)
ONDREL_WIRE_RECORD(BulkAttachmentResult)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/signed_url_parameters.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The older body of the signed-upload-URL request: the files to upload.
#define ONDREL_WIRE_FIELDS_CreateAttachmentUrls(F)                                                 \
    F(wire::List<SignedUrlParameters>, files, "files", always)
ONDREL_WIRE_RECORD(CreateAttachmentUrls)

} // namespace ondrel::api_client

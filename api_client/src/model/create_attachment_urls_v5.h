#pragma once

#include "api_client/src/model/signed_url_parameters_v5.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for signed upload URLs, one per file.
#define ONDREL_WIRE_FIELDS_CreateAttachmentUrlsV5(F)                                               \
    F(wire::List<SignedUrlParametersV5>, files, "files", always)
ONDREL_WIRE_RECORD(CreateAttachmentUrlsV5)

} // namespace ondrel::api_client

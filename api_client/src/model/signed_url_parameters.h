#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One file of the older signed-upload-URL request.
#define ONDREL_WIRE_FIELDS_SignedUrlParameters(F)                                                  \
    F(QString, filename, "filename", required)                                                     \
    F(QString, mimetype, "mimetype", required)
ONDREL_WIRE_RECORD(SignedUrlParameters)

} // namespace ondrel::api_client

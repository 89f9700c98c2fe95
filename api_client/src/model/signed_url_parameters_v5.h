#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One file for which a signed upload URL is wanted. "filename" and "mimetype" are single words on
// the wire; the idempotency key makes a repeated request return the same upload.
#define ONDREL_WIRE_FIELDS_SignedUrlParametersV5(F)                                                \
    F(QString, filename, "filename", required)                                                     \
    F(QString, mimetype, "mimetype", required)                                                     \
    F(QString, idempotencyKey, "idempotency_key", optional)
ONDREL_WIRE_RECORD(SignedUrlParametersV5)

} // namespace ondrel::api_client

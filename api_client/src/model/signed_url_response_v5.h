#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One signed upload URL. The URL carries a credential in its query: never log it.
#define ONDREL_WIRE_FIELDS_SignedUrlResponseV5(F)                                                  \
    F(QString, url, "url", required)                                                               \
    F(QString, filename, "filename", required)                                                     \
    F(QString, mimetype, "mimetype", required)                                                     \
    F(QString, idempotencyKey, "idempotency_key", optional)
ONDREL_WIRE_RECORD(SignedUrlResponseV5)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of the service login: the identity provider's tokens exchanged for the service's own
// credential. `idToken` and `refreshToken` are credentials: never log this record.
#define ONDREL_WIRE_FIELDS_TokenRequest(F)                                                         \
    F(QString, idToken, "idToken", required, wire::secret)                                         \
    F(QString, refreshToken, "refreshToken", requiredNullable, wire::secret)                       \
    F(bool, forMerge, "forMerge", required)                                                        \
    F(QString, reason, "reason", optional)                                                         \
    F(QString, source_, "source", optional)
ONDREL_WIRE_RECORD(TokenRequest)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An issued agent credential. `token` is a bearer credential: never log this record.
#define ONDREL_WIRE_FIELDS_CreatedAgentToken(F)                                                    \
    F(QString, token, "token", required, wire::secret)                                             \
    F(wire::Number, expiresInSeconds, "expires_in_seconds", required)                              \
    F(DateTime, expiresAt, "expires_at", required)
ONDREL_WIRE_RECORD(CreatedAgentToken)

} // namespace ondrel::api_client

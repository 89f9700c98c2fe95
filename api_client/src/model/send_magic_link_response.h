#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How and where a sign-in code went, and the magic key that names the code request: a credential,
// never printed.
#define ONDREL_WIRE_FIELDS_SendMagicLinkResponse(F)                                                \
    F(QString, method, "method", required)                                                         \
    F(QString, obfuscatedValue, "obfuscated_value", required)                                      \
    F(QString, magicKey, "magic_key", required, wire::secret)
ONDREL_WIRE_RECORD(SendMagicLinkResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/magic_token.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A tested magic-link code and the service token issued for it, never printed.
#define ONDREL_WIRE_FIELDS_MagicTokenResponse(F)                                                   \
    F(MagicToken, data, "data", required)                                                          \
    F(QString, hvtoken, "hvtoken", required, wire::secret)
ONDREL_WIRE_RECORD(MagicTokenResponse)

} // namespace ondrel::api_client

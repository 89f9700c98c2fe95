#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An OAuth2 grant kind.
#define ONDREL_WIRE_VALUES_GrantType(V)                                                            \
    V(authorizationCode, "authorization_code")                                                     \
    V(refreshToken, "refresh_token")
ONDREL_WIRE_ENUM(GrantType)

} // namespace ondrel::api_client

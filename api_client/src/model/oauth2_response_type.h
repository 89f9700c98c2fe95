#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A response type an OAuth2 client registers.
#define ONDREL_WIRE_VALUES_Oauth2ResponseType(V)                                                   \
    V(code, "code")                                                                                \
    V(token, "token")
ONDREL_WIRE_ENUM(Oauth2ResponseType)

} // namespace ondrel::api_client

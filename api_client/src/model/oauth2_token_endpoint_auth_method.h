#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How an OAuth2 client authenticates at the token endpoint.
#define ONDREL_WIRE_VALUES_Oauth2TokenEndpointAuthMethod(V)                                        \
    V(none, "none")                                                                                \
    V(clientSecretBasic, "client_secret_basic")                                                    \
    V(clientSecretPost, "client_secret_post")
ONDREL_WIRE_ENUM(Oauth2TokenEndpointAuthMethod)

} // namespace ondrel::api_client

#include "api_client/src/model/oauth2_token_endpoint_auth_method.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Oauth2TokenEndpointAuthMethod)
} // namespace ondrel::api_client

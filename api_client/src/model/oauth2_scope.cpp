#include "api_client/src/model/oauth2_scope.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(OAuth2Scope)
} // namespace ondrel::api_client

#include "api_client/src/model/oauth2_response_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Oauth2ResponseType)
} // namespace ondrel::api_client

#include "api_client/src/model/create_anonymous_user_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAnonymousUserResponse)
} // namespace ondrel::api_client

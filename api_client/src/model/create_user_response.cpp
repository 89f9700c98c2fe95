#include "api_client/src/model/create_user_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateUserResponse)
} // namespace ondrel::api_client

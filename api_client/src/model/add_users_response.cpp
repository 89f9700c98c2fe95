#include "api_client/src/model/add_users_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddUsersResponse)
} // namespace ondrel::api_client

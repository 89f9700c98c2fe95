#include "api_client/src/model/user_scim_list_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserSCIMListResponse)
} // namespace ondrel::api_client

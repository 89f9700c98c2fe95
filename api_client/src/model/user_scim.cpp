#include "api_client/src/model/user_scim.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserSCIM)
} // namespace ondrel::api_client

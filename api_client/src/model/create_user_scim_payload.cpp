#include "api_client/src/model/create_user_scim_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateUserSCIMPayload)
} // namespace ondrel::api_client

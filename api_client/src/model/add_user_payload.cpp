#include "api_client/src/model/add_user_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddUserPayload)
} // namespace ondrel::api_client

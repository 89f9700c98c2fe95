#include "api_client/src/model/revoke_access_to_forward.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RevokeAccessToForward)
} // namespace ondrel::api_client

#include "api_client/src/model/user_identity.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserIdentity)
} // namespace ondrel::api_client

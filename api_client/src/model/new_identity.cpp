#include "api_client/src/model/new_identity.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(NewIdentity)
} // namespace ondrel::api_client

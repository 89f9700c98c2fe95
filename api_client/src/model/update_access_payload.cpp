#include "api_client/src/model/update_access_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateAccessPayload)
} // namespace ondrel::api_client

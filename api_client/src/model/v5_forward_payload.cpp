#include "api_client/src/model/v5_forward_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(V5ForwardPayload)
} // namespace ondrel::api_client

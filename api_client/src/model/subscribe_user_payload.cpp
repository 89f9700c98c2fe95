#include "api_client/src/model/subscribe_user_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SubscribeUserPayload)
} // namespace ondrel::api_client

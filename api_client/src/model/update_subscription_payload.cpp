#include "api_client/src/model/update_subscription_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateSubscriptionPayload)
} // namespace ondrel::api_client

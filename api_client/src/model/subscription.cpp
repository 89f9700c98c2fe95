#include "api_client/src/model/subscription.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Subscription)
} // namespace ondrel::api_client

#include "api_client/src/model/trigger.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Trigger)
} // namespace ondrel::api_client

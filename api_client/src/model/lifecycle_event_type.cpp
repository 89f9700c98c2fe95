#include "api_client/src/model/lifecycle_event_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(LifecycleEventType)
} // namespace ondrel::api_client

#include "api_client/src/model/lifecycle_event.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LifecycleEvent)
} // namespace ondrel::api_client

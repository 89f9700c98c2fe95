#include "second_api_client/models/lifecycle_event_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(LifecycleEventType)
}

#include "second_api_client/models/lifecycle_event.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(LifecycleEvent)
}

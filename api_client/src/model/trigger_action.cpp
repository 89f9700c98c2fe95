#include "api_client/src/model/trigger_action.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TriggerAction)
} // namespace ondrel::api_client

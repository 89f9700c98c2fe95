#include "api_client/src/model/update_trigger_action.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateTriggerAction)
} // namespace ondrel::api_client

#include "api_client/src/model/create_trigger_action.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateTriggerAction)
} // namespace ondrel::api_client

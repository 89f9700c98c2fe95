#include "api_client/src/model/list_trigger_action_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListTriggerActionResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/trigger_action_trigger_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(TriggerActionTriggerEnum)
} // namespace ondrel::api_client

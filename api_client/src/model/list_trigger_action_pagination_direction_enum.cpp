#include "api_client/src/model/list_trigger_action_pagination_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListTriggerActionPaginationDirectionEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/list_trigger_action_pagination.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListTriggerActionPagination)
} // namespace ondrel::api_client

#include "api_client/src/model/action_item_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ActionItemStatus)
} // namespace ondrel::api_client

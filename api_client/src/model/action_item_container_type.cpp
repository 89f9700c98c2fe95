#include "api_client/src/model/action_item_container_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ActionItemContainerType)
} // namespace ondrel::api_client

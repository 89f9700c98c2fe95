#include "api_client/src/model/list_action_items_filters_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListActionItemsFiltersDirectionEnum)
} // namespace ondrel::api_client

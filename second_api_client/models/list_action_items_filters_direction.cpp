#include "second_api_client/models/list_action_items_filters_direction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ListActionItemsFiltersDirection)
}

#include "second_api_client/models/list_action_items_filters_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ListActionItemsFiltersStatus)
}

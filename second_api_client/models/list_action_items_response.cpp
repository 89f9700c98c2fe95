#include "second_api_client/models/list_action_items_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ListActionItemsResponse)
}

#include "second_api_client/models/get_action_items_by_ids_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(GetActionItemsByIdsPayload)
}

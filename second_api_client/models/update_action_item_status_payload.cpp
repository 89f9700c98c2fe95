#include "second_api_client/models/update_action_item_status_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UpdateActionItemStatusPayload)
}

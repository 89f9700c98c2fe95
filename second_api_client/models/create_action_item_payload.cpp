#include "second_api_client/models/create_action_item_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateActionItemPayload)
}

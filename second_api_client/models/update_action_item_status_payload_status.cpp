#include "second_api_client/models/update_action_item_status_payload_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UpdateActionItemStatusPayloadStatus)
}

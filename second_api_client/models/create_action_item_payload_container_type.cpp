#include "second_api_client/models/create_action_item_payload_container_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(CreateActionItemPayloadContainerType)
}

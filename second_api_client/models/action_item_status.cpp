#include "second_api_client/models/action_item_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ActionItemStatus)
}

#include "second_api_client/models/action_item.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ActionItem)
}

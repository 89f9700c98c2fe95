#include "api_client/src/model/admin_message_list_item.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AdminMessageListItem)
} // namespace ondrel::api_client

#include "api_client/src/model/admin_message_list_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AdminMessageListResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/admin_message_list_pagination.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AdminMessageListPagination)
} // namespace ondrel::api_client

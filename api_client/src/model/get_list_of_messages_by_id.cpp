#include "api_client/src/model/get_list_of_messages_by_id.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetListOfMessagesById)
} // namespace ondrel::api_client

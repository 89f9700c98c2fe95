#include "api_client/src/model/get_message_ids_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessageIdsResponse)
} // namespace ondrel::api_client

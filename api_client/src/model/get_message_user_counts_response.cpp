#include "api_client/src/model/get_message_user_counts_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessageUserCountsResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/message_user_count_result.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageUserCountResult)
} // namespace ondrel::api_client

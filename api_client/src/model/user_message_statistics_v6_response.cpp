#include "api_client/src/model/user_message_statistics_v6_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserMessageStatisticsV6Response)
} // namespace ondrel::api_client

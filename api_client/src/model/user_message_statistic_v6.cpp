#include "api_client/src/model/user_message_statistic_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserMessageStatisticV6)
} // namespace ondrel::api_client

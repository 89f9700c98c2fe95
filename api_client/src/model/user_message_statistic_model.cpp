#include "api_client/src/model/user_message_statistic_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserMessageStatisticModel)
} // namespace ondrel::api_client

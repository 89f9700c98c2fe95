#include "api_client/src/model/daily_message_statistics.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(DailyMessageStatistics)
} // namespace ondrel::api_client

#include "api_client/src/model/notified_message_statistic.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(NotifiedMessageStatistic)
} // namespace ondrel::api_client

#include "api_client/src/model/message_user_counts_filters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageUserCountsFilters)
} // namespace ondrel::api_client

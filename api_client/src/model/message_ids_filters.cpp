#include "api_client/src/model/message_ids_filters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageIdsFilters)
} // namespace ondrel::api_client

#include "api_client/src/model/message_id_search_results.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageIdSearchResults)
} // namespace ondrel::api_client

#include "api_client/src/model/messages_index_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessagesIndexResponse)
} // namespace ondrel::api_client

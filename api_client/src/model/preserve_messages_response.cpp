#include "api_client/src/model/preserve_messages_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PreserveMessagesResponse)
} // namespace ondrel::api_client

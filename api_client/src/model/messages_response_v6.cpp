#include "api_client/src/model/messages_response_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessagesResponseV6)
} // namespace ondrel::api_client

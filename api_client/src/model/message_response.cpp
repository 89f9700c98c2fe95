#include "api_client/src/model/message_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/get_message_response_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessageResponseV6)
} // namespace ondrel::api_client

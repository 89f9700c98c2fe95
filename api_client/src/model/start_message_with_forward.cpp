#include "api_client/src/model/start_message_with_forward.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StartMessageWithForward)
} // namespace ondrel::api_client

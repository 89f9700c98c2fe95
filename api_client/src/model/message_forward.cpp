#include "api_client/src/model/message_forward.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageForward)
} // namespace ondrel::api_client

#include "api_client/src/model/message_heard_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageHeardStatus)
} // namespace ondrel::api_client

#include "api_client/src/model/message_time_code.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageTimeCode)
} // namespace ondrel::api_client

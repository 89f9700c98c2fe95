#include "api_client/src/model/message_v2.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageV2)
} // namespace ondrel::api_client

#include "api_client/src/model/message_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageStatus)
} // namespace ondrel::api_client

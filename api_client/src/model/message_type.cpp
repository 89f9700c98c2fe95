#include "api_client/src/model/message_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageType)
} // namespace ondrel::api_client

#include "api_client/src/model/message_caught_up_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageCaughtUpStatus)
} // namespace ondrel::api_client

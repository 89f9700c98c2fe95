#include "api_client/src/model/message_share_link.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageShareLink)
} // namespace ondrel::api_client

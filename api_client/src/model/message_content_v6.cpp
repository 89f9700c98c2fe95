#include "api_client/src/model/message_content_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageContentV6)
} // namespace ondrel::api_client

#include "api_client/src/model/message_id.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageId)
} // namespace ondrel::api_client

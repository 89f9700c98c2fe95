#include "api_client/src/model/preserve_messages_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PreserveMessagesPayload)
} // namespace ondrel::api_client

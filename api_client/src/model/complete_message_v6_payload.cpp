#include "api_client/src/model/complete_message_v6_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CompleteMessageV6Payload)
} // namespace ondrel::api_client

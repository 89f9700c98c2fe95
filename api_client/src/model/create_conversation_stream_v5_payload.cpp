#include "api_client/src/model/create_conversation_stream_v5_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateConversationStreamV5Payload)
} // namespace ondrel::api_client

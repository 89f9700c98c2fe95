#include "api_client/src/model/move_conversation_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MoveConversationPayload)
} // namespace ondrel::api_client

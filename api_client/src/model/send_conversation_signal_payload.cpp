#include "api_client/src/model/send_conversation_signal_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SendConversationSignalPayload)
} // namespace ondrel::api_client

#include "api_client/src/model/send_conversation_signal_payload_signal_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SendConversationSignalPayloadSignalTypeEnum)
} // namespace ondrel::api_client

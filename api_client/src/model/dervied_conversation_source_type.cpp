#include "api_client/src/model/dervied_conversation_source_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(DerviedConversationSourceType)
} // namespace ondrel::api_client

#include "api_client/src/model/dervied_conversation_source.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(DerviedConversationSource)
} // namespace ondrel::api_client

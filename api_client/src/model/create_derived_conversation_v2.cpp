#include "api_client/src/model/create_derived_conversation_v2.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateDerivedConversationV2)
} // namespace ondrel::api_client

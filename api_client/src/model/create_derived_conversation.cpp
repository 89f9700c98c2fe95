#include "api_client/src/model/create_derived_conversation.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateDerivedConversation)
} // namespace ondrel::api_client

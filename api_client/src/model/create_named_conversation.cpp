#include "api_client/src/model/create_named_conversation.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateNamedConversation)
} // namespace ondrel::api_client

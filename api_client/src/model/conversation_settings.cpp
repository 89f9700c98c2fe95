#include "api_client/src/model/conversation_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ConversationSettings)
} // namespace ondrel::api_client

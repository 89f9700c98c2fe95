#include "api_client/src/model/conversation_summary.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ConversationSummary)
} // namespace ondrel::api_client

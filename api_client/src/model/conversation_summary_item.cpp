#include "api_client/src/model/conversation_summary_item.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ConversationSummaryItem)
} // namespace ondrel::api_client

#include "api_client/src/model/conversation_summary_item_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ConversationSummaryItemType)
} // namespace ondrel::api_client

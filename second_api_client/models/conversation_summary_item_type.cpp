#include "second_api_client/models/conversation_summary_item_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ConversationSummaryItemType)
}

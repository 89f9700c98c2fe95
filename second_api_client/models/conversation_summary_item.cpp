#include "second_api_client/models/conversation_summary_item.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ConversationSummaryItem)
}

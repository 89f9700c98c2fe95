#include "second_api_client/models/conversation_summary.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ConversationSummary)
}

#pragma once

#include "second_api_client/models/conversation_summary_item_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One line of an AI summary of a conversation: who said what, and what kind of line it is.
#define ONDREL_TRANSFER_FIELDS_ConversationSummaryItem(F)                                          \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, text, "text", required)                                                             \
    F(ConversationSummaryItemType, type, "type", always)
ONDREL_TRANSFER_OBJECT(ConversationSummaryItem)

} // namespace ondrel::second_api_client

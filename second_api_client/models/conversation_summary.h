#pragma once

#include "second_api_client/models/conversation_summary_item.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The AI summary of a conversation, or of one of its meeting spans.
#define ONDREL_TRANSFER_FIELDS_ConversationSummary(F)                                              \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, spanId, "span_id", optional)                                                        \
    F(transfer::List<ConversationSummaryItem>, items, "items", always)
ONDREL_TRANSFER_OBJECT(ConversationSummary)

} // namespace ondrel::second_api_client

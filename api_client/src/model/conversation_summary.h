#pragma once

#include "api_client/src/model/conversation_summary_item.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An AI summary of a conversation or of one of its spans.
#define ONDREL_WIRE_FIELDS_ConversationSummary(F)                                                  \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, spanId, "span_id", requiredNullable)                                                \
    F(wire::List<ConversationSummaryItem>, items, "items", always)
ONDREL_WIRE_RECORD(ConversationSummary)

} // namespace ondrel::api_client

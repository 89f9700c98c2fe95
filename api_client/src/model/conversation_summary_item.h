#pragma once

#include "api_client/src/model/conversation_summary_item_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One point of an AI summary, attributed to a user.
#define ONDREL_WIRE_FIELDS_ConversationSummaryItem(F)                                              \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, text, "text", required)                                                             \
    F(ConversationSummaryItemType, type, "type", required)
ONDREL_WIRE_RECORD(ConversationSummaryItem)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What one line of an AI summary is.
#define ONDREL_TRANSFER_VALUES_ConversationSummaryItemType(V)                                      \
    V(takeaway, "takeaway")                                                                        \
    V(question, "question")                                                                        \
    V(answer, "answer")                                                                            \
    V(comment, "comment")                                                                          \
    V(note, "note")                                                                                \
    V(task, "task")                                                                                \
    V(actionItem, "action-item")
ONDREL_TRANSFER_ENUM(ConversationSummaryItemType)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a summary point.
#define ONDREL_WIRE_VALUES_ConversationSummaryItemType(V)                                          \
    V(takeaway, "takeaway")                                                                        \
    V(question, "question")                                                                        \
    V(answer, "answer")                                                                            \
    V(comment, "comment")                                                                          \
    V(note, "note")                                                                                \
    V(task, "task")                                                                                \
    V(actionItem, "action-item")
ONDREL_WIRE_ENUM(ConversationSummaryItemType)

} // namespace ondrel::api_client

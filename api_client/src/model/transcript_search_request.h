#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A search of message transcripts within one workspace. The filter lists are sent only when given,
// even empty; the limit is a JSON integer and starts at 30, also when read.
#define ONDREL_WIRE_FIELDS_TranscriptSearchRequest(F)                                              \
    F(QString, query, "query", required)                                                           \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(wire::List<QString>, conversationIds, "conversation_ids", optional)                          \
    F(wire::List<QString>, creatorIds, "creator_ids", optional)                                    \
    F(wire::List<QString>, excludeMessageIds, "exclude_message_ids", optional)                     \
    F(DateTime, startDate, "start_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)                                                     \
    F(qint64, limit, "limit", optional, 30)
ONDREL_WIRE_RECORD(TranscriptSearchRequest)

} // namespace ondrel::api_client

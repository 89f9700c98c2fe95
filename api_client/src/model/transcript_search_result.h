#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One hit of a transcript search. Four fields are always written and may be null.
#define ONDREL_WIRE_FIELDS_TranscriptSearchResult(F)                                               \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, conversationId, "conversation_id", requiredNullable)                                \
    F(QString, conversationName, "conversation_name", requiredNullable)                            \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, creatorName, "creator_name", requiredNullable)                                      \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(QString, parentMessageId, "parent_message_id", requiredNullable)                             \
    F(wire::Number, score, "score", required)                                                      \
    F(QString, matchedChunk, "matched_chunk", required)
ONDREL_WIRE_RECORD(TranscriptSearchResult)

} // namespace ondrel::api_client

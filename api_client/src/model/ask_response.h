#pragma once

#include "api_client/src/model/ask_creator_kind.h"
#include "api_client/src/model/ask_response_mode.h"
#include "api_client/src/model/ask_status.h"
#include "api_client/src/model/ask_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A question that an agent or a user puts to people of a conversation. Entries of the
// payload and the answer may be null and stay so.
#define ONDREL_WIRE_FIELDS_AskResponse(F)                                                          \
    F(QString, id, "id", required)                                                                 \
    F(QString, conversationId, "conversation_id", required)                                        \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(AskCreatorKind, creatorKind, "creator_kind", required)                                       \
    F(AskType, type, "type", required)                                                             \
    F(wire::Map<std::optional<wire::JsonValue>>, payload, "payload", always)                       \
    F(wire::JsonValue, audience, "audience", required)                                             \
    F(wire::JsonValue, responders, "responders", required)                                         \
    F(AskResponseMode, responseMode, "response_mode", required)                                    \
    F(AskStatus, status, "status", required)                                                       \
    F(DateTime, expiresAt, "expires_at", optional)                                                 \
    F(QString, answeredBy, "answered_by", optional)                                                \
    F(wire::Map<std::optional<wire::JsonValue>>, answer, "answer", optional)                       \
    F(DateTime, resolvedAt, "resolved_at", optional)                                               \
    F(DateTime, createdAt, "created_at", required)
ONDREL_WIRE_RECORD(AskResponse)

} // namespace ondrel::api_client

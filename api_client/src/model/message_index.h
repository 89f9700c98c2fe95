#pragma once

#include "api_client/src/model/message_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One message's entry in a conversation's message index; its times are numbers, not date-times.
#define ONDREL_WIRE_FIELDS_MessageIndex(F)                                                         \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, parentMessageId, "parent_message_id", optionalNullable)                             \
    F(MessageStatus, status, "status", required)                                                   \
    F(wire::Number, createdAt, "created_at", required)                                             \
    F(wire::Number, lastUpdatedAt, "last_updated_at", required)                                    \
    F(wire::Number, deletedAt, "deleted_at", optionalNullable)
ONDREL_WIRE_RECORD(MessageIndex)

} // namespace ondrel::api_client

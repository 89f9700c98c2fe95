#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of the look-up of messages by id. Both flags start false on every builder, so a body
// nobody touched still asks for them explicitly.
#define ONDREL_WIRE_FIELDS_GetMessagesByIdsV5Payload(F)                                            \
    F(QString, conversationId, "conversation_id", optional)                                        \
    F(wire::List<QString>, messageIds, "message_ids", always)                                      \
    F(QString, language, "language", optional)                                                     \
    F(bool, presignedUrl, "presigned_url", optional, false)                                        \
    F(bool, fresh, "fresh", optional, false)
ONDREL_WIRE_RECORD(GetMessagesByIdsV5Payload)

} // namespace ondrel::api_client

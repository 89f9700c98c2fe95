#pragma once

#include "domain/messages/pending_message.h"

namespace ondrel {

// Reads the outgoing-message records of the old document store, once, when the pending-message
// store imports them. Never written any more.
class PendingMessageMapper
{
public:
    // Fails without "workspaceGuid", "uniqueMessageId" or "streamFinished", or on a value of the
    // wrong kind; an unknown enumeration name falls back (type channel, status queued, delivery
    // streaming, no end-of-stream reason).
    static Result<PendingMessage> fromSembast(const json::Json& record);
    static Result<MessageData> fromSembastMessageData(const json::Json& map);
};

} // namespace ondrel

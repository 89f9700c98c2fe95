#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Marks messages of one conversation as preserved, or no longer preserved.
#define ONDREL_WIRE_FIELDS_PreserveMessagesPayload(F)                                              \
    F(QString, channelId, "channel_id", required)                                                  \
    F(bool, isPreserved, "is_preserved", required)                                                 \
    F(wire::List<QString>, messageIds, "message_ids", always)
ONDREL_WIRE_RECORD(PreserveMessagesPayload)

} // namespace ondrel::api_client

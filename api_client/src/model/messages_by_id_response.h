#pragma once

#include "api_client/src/model/message_v2.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A conversation's version-2 messages fetched by id.
#define ONDREL_WIRE_FIELDS_MessagesByIdResponse(F)                                                 \
    F(QString, channelId, "channel_id", required)                                                  \
    F(wire::List<MessageV2>, messages, "messages", always)
ONDREL_WIRE_RECORD(MessagesByIdResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/message_preserved.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The preserved state of each message of one conversation after a change.
#define ONDREL_WIRE_FIELDS_PreserveMessagesResponse(F)                                             \
    F(QString, channelId, "channel_id", required)                                                  \
    F(wire::List<MessagePreserved>, messages, "messages", always)
ONDREL_WIRE_RECORD(PreserveMessagesResponse)

} // namespace ondrel::api_client

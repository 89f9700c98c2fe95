#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The parameters of one action of a trigger action; every key is optional.
#define ONDREL_WIRE_FIELDS_ActionMetadata(F)                                                       \
    F(QString, conversationId, "conversation_id", optional)                                        \
    F(bool, sendAsBot, "send_as_bot", optional)                                                    \
    F(QString, message, "message", optional)                                                       \
    F(wire::List<QString>, links, "links", optional)
ONDREL_WIRE_RECORD(ActionMetadata)

} // namespace ondrel::api_client

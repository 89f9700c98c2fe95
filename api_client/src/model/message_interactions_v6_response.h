#pragma once

#include "api_client/src/model/message_interaction.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A version-6 message with every user's interaction with it. The message is required, so an answer
// without one fails.
#define ONDREL_WIRE_FIELDS_MessageInteractionsV6Response(F)                                        \
    F(MessageV6, message, "message", required)                                                     \
    F(wire::List<MessageInteraction>, interactions, "interactions", always)
ONDREL_WIRE_RECORD(MessageInteractionsV6Response)

} // namespace ondrel::api_client

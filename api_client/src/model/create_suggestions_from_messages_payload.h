#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The messages to draw suggestions from, in the order given.
#define ONDREL_WIRE_FIELDS_CreateSuggestionsFromMessagesPayload(F)                                 \
    F(wire::List<QString>, messageIds, "message_ids", always)
ONDREL_WIRE_RECORD(CreateSuggestionsFromMessagesPayload)

} // namespace ondrel::api_client

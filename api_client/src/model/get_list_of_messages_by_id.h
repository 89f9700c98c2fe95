#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A list of message ids. Same JSON as GetMessagesByIdPayload, a distinct record.
#define ONDREL_WIRE_FIELDS_GetListOfMessagesById(F)                                                \
    F(wire::List<QString>, messageIds, "message_ids", always)
ONDREL_WIRE_RECORD(GetListOfMessagesById)

} // namespace ondrel::api_client

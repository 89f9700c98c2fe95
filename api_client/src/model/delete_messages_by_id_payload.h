#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Deletes messages by their ids.
#define ONDREL_WIRE_FIELDS_DeleteMessagesByIdPayload(F)                                            \
    F(wire::List<QString>, messageIds, "message_ids", always)
ONDREL_WIRE_RECORD(DeleteMessagesByIdPayload)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of version-6 messages with the cursor of the next page. One unreadable message fails the
// whole page.
#define ONDREL_WIRE_FIELDS_MessagesResponseV6(F)                                                   \
    F(wire::List<MessageV6>, data, "data", always)                                                 \
    F(bool, hasMore, "has_more", required)                                                         \
    F(QString, nextCursor, "next_cursor", optionalNullable)
ONDREL_WIRE_RECORD(MessagesResponseV6)

} // namespace ondrel::api_client

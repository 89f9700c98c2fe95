#pragma once

#include "api_client/src/model/message_id.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A page of message ids with the cursor of the next page.
#define ONDREL_WIRE_FIELDS_MessageIdSearchResults(F)                                               \
    F(wire::List<MessageId>, ids, "ids", always)                                                   \
    F(bool, hasMore, "has_more", required)                                                         \
    F(QString, nextCursor, "next_cursor", optionalNullable)
ONDREL_WIRE_RECORD(MessageIdSearchResults)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/message_id.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One page of a message-id search.
#define ONDREL_TRANSFER_FIELDS_MessageIdSearchResults(F)                                           \
    F(transfer::List<MessageId>, ids, "ids", always)                                               \
    F(bool, hasMore, "has_more", required)                                                         \
    F(QString, nextCursor, "next_cursor", optional)
ONDREL_TRANSFER_OBJECT(MessageIdSearchResults)

} // namespace ondrel::second_api_client

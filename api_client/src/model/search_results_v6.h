#pragma once

#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of message search results with the unheard count per conversation.
#define ONDREL_WIRE_FIELDS_SearchResultsV6(F)                                                      \
    F(wire::List<MessageV6>, messages, "messages", always)                                         \
    F(bool, success, "success", required)                                                          \
    F(wire::Map<wire::Number>, unheardCountsByChannel, "unheard_counts_by_channel", always)
ONDREL_WIRE_RECORD(SearchResultsV6)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/get_message_share_links_by_shared_message_filter.h"
#include "api_client/src/model/message_share_link.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the share links of one message.
#define ONDREL_WIRE_FIELDS_GetMessageShareLinksBySharedMessageResponse(F)                          \
    F(GetMessageShareLinksBySharedMessageFilter, filters, "filters", required)                     \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::List<MessageShareLink>, results, "results", always)
ONDREL_WIRE_RECORD(GetMessageShareLinksBySharedMessageResponse)

} // namespace ondrel::api_client

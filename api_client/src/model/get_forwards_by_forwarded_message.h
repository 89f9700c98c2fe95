#pragma once

#include "api_client/src/model/forward.h"
#include "api_client/src/model/get_forwards_by_forwarded_message_filter.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the forwards of a forwarded message, with the filter that selected it.
#define ONDREL_WIRE_FIELDS_GetForwardsByForwardedMessage(F)                                        \
    F(GetForwardsByForwardedMessageFilter, filters, "filters", required)                           \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::List<Forward>, results, "results", always)
ONDREL_WIRE_RECORD(GetForwardsByForwardedMessage)

} // namespace ondrel::api_client

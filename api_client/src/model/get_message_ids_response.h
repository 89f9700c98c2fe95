#pragma once

#include "api_client/src/model/message_ids_filters.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of message ids with the filters that chose it.
#define ONDREL_WIRE_FIELDS_GetMessageIdsResponse(F)                                                \
    F(QString, nextCursor, "next_cursor", optional)                                                \
    F(bool, hasMore, "has_more", required)                                                         \
    F(wire::Number, total, "total", optional)                                                      \
    F(MessageIdsFilters, filters, "filters", required)                                             \
    F(wire::List<QString>, results, "results", always)
ONDREL_WIRE_RECORD(GetMessageIdsResponse)

} // namespace ondrel::api_client

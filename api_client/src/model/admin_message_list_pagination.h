#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The cursor state of one page of the administrators' list; "next_cursor" is always
// written, null on the last page.
#define ONDREL_WIRE_FIELDS_AdminMessageListPagination(F)                                           \
    F(wire::Number, limit, "limit", required)                                                      \
    F(QString, nextCursor, "next_cursor", requiredNullable)                                        \
    F(bool, hasMore, "has_more", required)
ONDREL_WIRE_RECORD(AdminMessageListPagination)

} // namespace ondrel::api_client

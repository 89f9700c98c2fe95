#pragma once

#include "api_client/src/model/list_memberships_pagination_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The description of one page of memberships.
#define ONDREL_WIRE_FIELDS_ListMembershipsPagination(F)                                            \
    F(wire::Number, limit, "limit", required)                                                      \
    F(ListMembershipsPaginationDirectionEnum, direction, "direction", optional)                    \
    F(DateTime, date, "date", optional)
ONDREL_WIRE_RECORD(ListMembershipsPagination)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/sso_list_pagination_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging block of the single sign-on listings.
#define ONDREL_WIRE_FIELDS_SsoListPagination(F)                                                    \
    F(wire::Number, skip, "skip", required)                                                        \
    F(wire::Number, limit, "limit", required)                                                      \
    F(SsoListPaginationDirectionEnum, direction, "direction", optional)
ONDREL_WIRE_RECORD(SsoListPagination)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/list_agent_accounts_pagination_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging block of a page of agent accounts.
#define ONDREL_WIRE_FIELDS_ListAgentAccountsPagination(F)                                          \
    F(wire::Number, skip, "skip", required)                                                        \
    F(wire::Number, limit, "limit", required)                                                      \
    F(ListAgentAccountsPaginationDirectionEnum, direction, "direction", optionalNullable)          \
    F(DateTime, date, "date", optionalNullable)
ONDREL_WIRE_RECORD(ListAgentAccountsPagination)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/agent.h"
#include "api_client/src/model/list_agent_accounts_pagination.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of agent accounts.
#define ONDREL_WIRE_FIELDS_ListAgentAccountsResponse(F)                                            \
    F(ListAgentAccountsPagination, pagination, "pagination", required)                             \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::List<Agent>, results, "results", always)
ONDREL_WIRE_RECORD(ListAgentAccountsResponse)

} // namespace ondrel::api_client

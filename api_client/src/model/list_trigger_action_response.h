#pragma once

#include "api_client/src/model/list_trigger_action_pagination.h"
#include "api_client/src/model/trigger_action.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of trigger actions.
#define ONDREL_WIRE_FIELDS_ListTriggerActionResponse(F)                                            \
    F(ListTriggerActionPagination, pagination, "pagination", required)                             \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::List<TriggerAction>, results, "results", always)
ONDREL_WIRE_RECORD(ListTriggerActionResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/admin_message_list_item.h"
#include "api_client/src/model/admin_message_list_pagination.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the administrators' list of messages.
#define ONDREL_WIRE_FIELDS_AdminMessageListResponse(F)                                             \
    F(wire::List<AdminMessageListItem>, results, "results", always)                                \
    F(AdminMessageListPagination, pagination, "pagination", required)
ONDREL_WIRE_RECORD(AdminMessageListResponse)

} // namespace ondrel::api_client

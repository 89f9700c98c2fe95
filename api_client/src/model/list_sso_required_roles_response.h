#pragma once

#include "api_client/src/model/role.h"
#include "api_client/src/model/sso_list_pagination.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the workspace roles that must sign in through single sign-on.
#define ONDREL_WIRE_FIELDS_ListSsoRequiredRolesResponse(F)                                         \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(SsoListPagination, pagination, "pagination", required)                                       \
    F(wire::List<Role>, results, "results", always)
ONDREL_WIRE_RECORD(ListSsoRequiredRolesResponse)

} // namespace ondrel::api_client

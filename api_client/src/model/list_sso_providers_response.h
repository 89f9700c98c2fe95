#pragma once

#include "api_client/src/model/sso_list_pagination.h"
#include "api_client/src/model/sso_provider_response.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of a workspace's single sign-on providers.
#define ONDREL_WIRE_FIELDS_ListSsoProvidersResponse(F)                                             \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(SsoListPagination, pagination, "pagination", required)                                       \
    F(wire::List<SsoProviderResponse>, results, "results", always)
ONDREL_WIRE_RECORD(ListSsoProvidersResponse)

} // namespace ondrel::api_client

#include "api_client/src/model/list_memberships_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListMembershipsResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/list_memberships_pagination.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListMembershipsPagination)
} // namespace ondrel::api_client

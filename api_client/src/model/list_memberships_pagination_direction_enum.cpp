#include "api_client/src/model/list_memberships_pagination_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListMembershipsPaginationDirectionEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/membership_type_filter.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MembershipTypeFilter)
} // namespace ondrel::api_client

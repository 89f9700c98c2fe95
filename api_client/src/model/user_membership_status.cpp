#include "api_client/src/model/user_membership_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UserMembershipStatus)
} // namespace ondrel::api_client

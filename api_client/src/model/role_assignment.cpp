#include "api_client/src/model/role_assignment.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RoleAssignment)
} // namespace ondrel::api_client

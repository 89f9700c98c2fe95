#include "second_api_client/models/role_assignment_role.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(RoleAssignmentRole)
}

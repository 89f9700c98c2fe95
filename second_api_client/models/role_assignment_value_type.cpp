#include "second_api_client/models/role_assignment_value_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(RoleAssignmentValueType)
}

#include "second_api_client/models/role_assignment.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(RoleAssignment)
}

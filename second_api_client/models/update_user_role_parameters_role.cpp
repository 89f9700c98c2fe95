#include "second_api_client/models/update_user_role_parameters_role.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UpdateUserRoleParametersRole)
}

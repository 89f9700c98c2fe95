#include "api_client/src/model/update_user_role_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateUserRoleParameters)
} // namespace ondrel::api_client

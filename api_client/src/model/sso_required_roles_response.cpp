#include "api_client/src/model/sso_required_roles_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SsoRequiredRolesResponse)
} // namespace ondrel::api_client

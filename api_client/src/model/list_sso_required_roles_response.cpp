#include "api_client/src/model/list_sso_required_roles_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListSsoRequiredRolesResponse)
} // namespace ondrel::api_client

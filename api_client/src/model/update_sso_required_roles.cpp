#include "api_client/src/model/update_sso_required_roles.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateSsoRequiredRoles)
} // namespace ondrel::api_client

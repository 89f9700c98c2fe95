#include "api_client/src/model/add_sso_required_role.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddSsoRequiredRole)
} // namespace ondrel::api_client

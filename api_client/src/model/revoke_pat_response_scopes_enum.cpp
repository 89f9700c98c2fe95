#include "api_client/src/model/revoke_pat_response_scopes_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(RevokePatResponseScopesEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/created_pat_response_scopes_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreatedPatResponseScopesEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/create_pat_request_scopes_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreatePatRequestScopesEnum)
} // namespace ondrel::api_client

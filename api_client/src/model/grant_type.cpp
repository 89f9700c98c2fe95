#include "api_client/src/model/grant_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(GrantType)
} // namespace ondrel::api_client

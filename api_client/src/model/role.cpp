#include "api_client/src/model/role.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Role)
} // namespace ondrel::api_client

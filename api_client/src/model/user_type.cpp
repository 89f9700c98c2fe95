#include "api_client/src/model/user_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UserType)
} // namespace ondrel::api_client

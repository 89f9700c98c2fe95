#include "api_client/src/model/user_preference_name.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UserPreferenceName)
} // namespace ondrel::api_client

#include "api_client/src/model/user_profile.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserProfile)
} // namespace ondrel::api_client

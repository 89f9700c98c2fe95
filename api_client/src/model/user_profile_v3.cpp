#include "api_client/src/model/user_profile_v3.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserProfileV3)
} // namespace ondrel::api_client

#include "second_api_client/models/user_profile_v3.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UserProfileV3)
}

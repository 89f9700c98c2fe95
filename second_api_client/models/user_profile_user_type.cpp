#include "second_api_client/models/user_profile_user_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UserProfileUserType)
}

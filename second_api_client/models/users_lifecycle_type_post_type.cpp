#include "second_api_client/models/users_lifecycle_type_post_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UsersLifecycleTypePostType)
}

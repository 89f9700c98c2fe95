#include "second_api_client/models/recent_user_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(RecentUserStatus)
}

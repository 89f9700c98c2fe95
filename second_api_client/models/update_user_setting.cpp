#include "second_api_client/models/update_user_setting.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UpdateUserSetting)
}

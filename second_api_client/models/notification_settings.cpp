#include "second_api_client/models/notification_settings.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(NotificationSettings)
}

#include "api_client/src/model/create_inbox_notification_audience_roles_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateInboxNotificationAudienceRolesEnum)
} // namespace ondrel::api_client

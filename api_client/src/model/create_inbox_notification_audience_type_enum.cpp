#include "api_client/src/model/create_inbox_notification_audience_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateInboxNotificationAudienceTypeEnum)
} // namespace ondrel::api_client

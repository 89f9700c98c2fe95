#include "api_client/src/model/message_share_link_with_message_v6_access_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageShareLinkWithMessageV6AccessTypeEnum)
} // namespace ondrel::api_client

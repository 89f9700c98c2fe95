#include "api_client/src/model/message_share_link_with_message_access_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageShareLinkWithMessageAccessTypeEnum)
} // namespace ondrel::api_client

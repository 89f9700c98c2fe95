#include "api_client/src/model/message_share_link_with_message_share_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageShareLinkWithMessageShareTypeEnum)
} // namespace ondrel::api_client

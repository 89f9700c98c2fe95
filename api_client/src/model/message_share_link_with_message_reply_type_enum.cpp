#include "api_client/src/model/message_share_link_with_message_reply_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageShareLinkWithMessageReplyTypeEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/create_message_share_link_reply_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateMessageShareLinkReplyTypeEnum)
} // namespace ondrel::api_client

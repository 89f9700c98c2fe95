#include "api_client/src/model/message_share_link_with_message_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageShareLinkWithMessageV6)
} // namespace ondrel::api_client

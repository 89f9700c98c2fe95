#include "api_client/src/model/message_share_link_with_shared_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageShareLinkWithSharedMessage)
} // namespace ondrel::api_client

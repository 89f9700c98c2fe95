#include "api_client/src/model/create_message_share_link.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateMessageShareLink)
} // namespace ondrel::api_client

#include "api_client/src/model/create_forward_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateForwardMessage)
} // namespace ondrel::api_client

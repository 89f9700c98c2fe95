#include "api_client/src/model/forwarded_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ForwardedMessage)
} // namespace ondrel::api_client

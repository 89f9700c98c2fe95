#include "api_client/src/model/get_forwards_by_forwarded_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetForwardsByForwardedMessage)
} // namespace ondrel::api_client

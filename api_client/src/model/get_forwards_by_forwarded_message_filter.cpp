#include "api_client/src/model/get_forwards_by_forwarded_message_filter.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetForwardsByForwardedMessageFilter)
} // namespace ondrel::api_client

#include "api_client/src/model/unverified_messages_v6_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UnverifiedMessagesV6Response)
} // namespace ondrel::api_client

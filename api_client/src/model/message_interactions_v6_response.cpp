#include "api_client/src/model/message_interactions_v6_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageInteractionsV6Response)
} // namespace ondrel::api_client

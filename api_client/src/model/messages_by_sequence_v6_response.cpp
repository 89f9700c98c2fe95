#include "api_client/src/model/messages_by_sequence_v6_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessagesBySequenceV6Response)
} // namespace ondrel::api_client

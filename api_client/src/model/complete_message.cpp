#include "api_client/src/model/complete_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CompleteMessage)
} // namespace ondrel::api_client

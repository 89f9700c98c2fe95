#include "api_client/src/model/update_message_summary.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateMessageSummary)
} // namespace ondrel::api_client

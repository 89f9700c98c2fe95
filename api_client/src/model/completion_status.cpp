#include "api_client/src/model/completion_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CompletionStatus)
} // namespace ondrel::api_client

#include "api_client/src/model/completion_percentage.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CompletionPercentage)
} // namespace ondrel::api_client

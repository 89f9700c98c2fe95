#include "api_client/src/model/timed_text.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TimedText)
} // namespace ondrel::api_client

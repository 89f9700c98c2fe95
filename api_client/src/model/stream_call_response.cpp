#include "api_client/src/model/stream_call_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StreamCallResponse)
} // namespace ondrel::api_client

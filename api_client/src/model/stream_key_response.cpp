#include "api_client/src/model/stream_key_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StreamKeyResponse)
} // namespace ondrel::api_client

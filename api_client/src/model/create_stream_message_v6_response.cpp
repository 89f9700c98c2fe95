#include "api_client/src/model/create_stream_message_v6_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateStreamMessageV6Response)
} // namespace ondrel::api_client

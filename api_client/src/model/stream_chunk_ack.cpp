#include "api_client/src/model/stream_chunk_ack.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StreamChunkAck)
} // namespace ondrel::api_client

#include "api_client/src/model/stream_chunk_upload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StreamChunkUpload)
} // namespace ondrel::api_client

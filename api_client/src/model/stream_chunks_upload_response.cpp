#include "api_client/src/model/stream_chunks_upload_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StreamChunksUploadResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/stream_chunks_upload_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StreamChunksUploadRequest)
} // namespace ondrel::api_client

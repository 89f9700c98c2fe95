#pragma once

#include "api_client/src/model/stream_chunk_upload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of a chunk upload; the list is always written.
#define ONDREL_WIRE_FIELDS_StreamChunksUploadRequest(F)                                            \
    F(wire::List<StreamChunkUpload>, chunks, "chunks", always)
ONDREL_WIRE_RECORD(StreamChunksUploadRequest)

} // namespace ondrel::api_client

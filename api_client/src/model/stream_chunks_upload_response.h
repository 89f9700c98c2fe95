#pragma once

#include "api_client/src/model/stream_chunk_ack.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of a chunk upload; an answer without "acks" reads as an empty list.
#define ONDREL_WIRE_FIELDS_StreamChunksUploadResponse(F)                                           \
    F(wire::List<StreamChunkAck>, acks, "acks", always)
ONDREL_WIRE_RECORD(StreamChunksUploadResponse)

} // namespace ondrel::api_client

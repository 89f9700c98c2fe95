#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One chunk of a streamed recording: the packet's sequence number and its bytes as text (standard
// base64).
#define ONDREL_WIRE_FIELDS_StreamChunkUpload(F)                                                    \
    F(wire::Number, sequenceNumber, "sequenceNumber", required)                                    \
    F(QString, data, "data", required)
ONDREL_WIRE_RECORD(StreamChunkUpload)

} // namespace ondrel::api_client

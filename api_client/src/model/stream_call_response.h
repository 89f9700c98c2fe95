#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of a stream finish or cancel call; its ack reads like the ack of a chunk.
#define ONDREL_WIRE_FIELDS_StreamCallResponse(F) F(QString, ack, "ack", required)
ONDREL_WIRE_RECORD(StreamCallResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer for one uploaded chunk. The chunk counts as delivered when the ack text is the
// message's server id.
#define ONDREL_WIRE_FIELDS_StreamChunkAck(F)                                                       \
    F(wire::Number, sequenceNumber, "sequenceNumber", required)                                    \
    F(QString, ack, "ack", required)
ONDREL_WIRE_RECORD(StreamChunkAck)

} // namespace ondrel::api_client

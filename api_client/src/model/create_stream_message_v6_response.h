#pragma once

#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer to the creation of a streamed message: the message and the key of its stream.
#define ONDREL_WIRE_FIELDS_CreateStreamMessageV6Response(F)                                        \
    F(MessageV6, message, "message", required)                                                     \
    F(QString, streamKey, "stream_key", required, wire::secret)
ONDREL_WIRE_RECORD(CreateStreamMessageV6Response)

} // namespace ondrel::api_client

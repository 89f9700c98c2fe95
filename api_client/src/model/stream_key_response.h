#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The stream key, id and status of a message; the status is plain text, not an enumeration.
#define ONDREL_WIRE_FIELDS_StreamKeyResponse(F)                                                    \
    F(QString, streamKey, "stream_key", required, wire::secret)                                    \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, messageStatus, "message_status", required)                                          \
    F(QString, uniqueClientId, "unique_client_id", required)
ONDREL_WIRE_RECORD(StreamKeyResponse)

} // namespace ondrel::api_client

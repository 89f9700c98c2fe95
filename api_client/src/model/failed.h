#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One item of a batch operation that did not succeed, with the reason.
#define ONDREL_WIRE_FIELDS_Failed(F)                                                               \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, reason, "reason", required)
ONDREL_WIRE_RECORD(Failed)

} // namespace ondrel::api_client

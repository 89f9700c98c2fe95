#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether one message is preserved; the items of the preserve-messages answer.
#define ONDREL_WIRE_FIELDS_MessagePreserved(F)                                                     \
    F(bool, isPreserved, "is_preserved", required)                                                 \
    F(QString, messageId, "message_id", required)
ONDREL_WIRE_RECORD(MessagePreserved)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Names a message; without a name the key is left out.
#define ONDREL_WIRE_FIELDS_SetMessageName(F)                                                       \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, nameValue, "name", optional)
ONDREL_WIRE_RECORD(SetMessageName)

} // namespace ondrel::api_client

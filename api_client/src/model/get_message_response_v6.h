#pragma once

#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of reading one message; an answer without the message does not read.
#define ONDREL_WIRE_FIELDS_GetMessageResponseV6(F) F(MessageV6, message, "message", required)
ONDREL_WIRE_RECORD(GetMessageResponseV6)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The version-6 messages of a range of conversation sequence numbers.
#define ONDREL_WIRE_FIELDS_MessagesBySequenceV6Response(F)                                         \
    F(wire::List<MessageV6>, data, "data", always)
ONDREL_WIRE_RECORD(MessagesBySequenceV6Response)

} // namespace ondrel::api_client

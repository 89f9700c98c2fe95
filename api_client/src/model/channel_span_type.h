#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a meeting span; the wire texts begin with a capital letter.
#define ONDREL_WIRE_VALUES_ChannelSpanType(V)                                                      \
    V(meeting, "Meeting")                                                                          \
    V(recurringMeeting, "RecurringMeeting")
ONDREL_WIRE_ENUM(ChannelSpanType)

} // namespace ondrel::api_client

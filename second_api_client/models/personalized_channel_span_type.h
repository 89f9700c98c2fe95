#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of a conversation's meeting span.
#define ONDREL_TRANSFER_VALUES_PersonalizedChannelSpanType(V)                                      \
    V(meeting, "Meeting")                                                                          \
    V(recurringmeeting, "RecurringMeeting")
ONDREL_TRANSFER_ENUM(PersonalizedChannelSpanType)

} // namespace ondrel::second_api_client

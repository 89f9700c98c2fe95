#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of conversation.
#define ONDREL_WIRE_VALUES_ChannelType(V)                                                          \
    V(directMessage, "directMessage")                                                              \
    V(customerConversation, "customerConversation")                                                \
    V(namedConversation, "namedConversation")                                                      \
    V(asyncMeeting, "asyncMeeting")
ONDREL_WIRE_ENUM(ChannelType)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of activity signalled in a conversation.
#define ONDREL_WIRE_VALUES_SendConversationSignalPayloadSignalTypeEnum(V)                          \
    V(typing, "typing")                                                                            \
    V(thinking, "thinking")                                                                        \
    V(toolCall, "tool_call")                                                                       \
    V(searching, "searching")                                                                      \
    V(processing, "processing")
ONDREL_WIRE_ENUM(SendConversationSignalPayloadSignalTypeEnum)

} // namespace ondrel::api_client

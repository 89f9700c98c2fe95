#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a message is: a conversation message, a prerecorded or welcome message, a voice memo or a
// stored message.
#define ONDREL_WIRE_VALUES_MessageType(V)                                                          \
    V(channel, "channel")                                                                          \
    V(prerecorded, "prerecorded")                                                                  \
    V(voicememo, "voicememo")                                                                      \
    V(stored, "stored")                                                                            \
    V(welcome, "welcome")
ONDREL_WIRE_ENUM(MessageType)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How a message of the second client came to be.
#define ONDREL_TRANSFER_VALUES_MessageV2Type(V)                                                    \
    V(channel, "channel")                                                                          \
    V(prerecorded, "prerecorded")                                                                  \
    V(voicememo, "voicememo")                                                                      \
    V(stored, "stored")                                                                            \
    V(welcome, "welcome")
ONDREL_TRANSFER_ENUM(MessageV2Type)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who can find and join a conversation.
#define ONDREL_WIRE_VALUES_ChannelVisibility(V)                                                    \
    V(private_, "private")                                                                         \
    V(workspace, "workspace")                                                                      \
    V(public_, "public")
ONDREL_WIRE_ENUM(ChannelVisibility)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether replies through a new share link are shared or private to the one who replies.
#define ONDREL_WIRE_VALUES_CreateMessageShareLinkReplyTypeEnum(V)                                  \
    V(shared, "shared")                                                                            \
    V(privateOnly, "private_only")
ONDREL_WIRE_ENUM(CreateMessageShareLinkReplyTypeEnum)

} // namespace ondrel::api_client

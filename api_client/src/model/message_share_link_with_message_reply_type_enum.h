#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether replies made through a share link of MessageShareLinkWithMessage are shared or private to
// their author.
#define ONDREL_WIRE_VALUES_MessageShareLinkWithMessageReplyTypeEnum(V)                             \
    V(shared, "shared")                                                                            \
    V(privateOnly, "private_only")
ONDREL_WIRE_ENUM(MessageShareLinkWithMessageReplyTypeEnum)

} // namespace ondrel::api_client

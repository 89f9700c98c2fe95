#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether replies made through a share link of MessageShareLinkWithMessageV6 are shared or private
// to their author.
#define ONDREL_WIRE_VALUES_MessageShareLinkWithMessageV6ReplyTypeEnum(V)                           \
    V(shared, "shared")                                                                            \
    V(privateOnly, "private_only")
ONDREL_WIRE_ENUM(MessageShareLinkWithMessageV6ReplyTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How a share link of MessageShareLinkWithMessageV6 was shared. Each share-link record has its own
// share, access and reply enumerations with the same texts.
#define ONDREL_WIRE_VALUES_MessageShareLinkWithMessageV6ShareTypeEnum(V)                           \
    V(forward, "forward")                                                                          \
    V(link, "link")
ONDREL_WIRE_ENUM(MessageShareLinkWithMessageV6ShareTypeEnum)

} // namespace ondrel::api_client

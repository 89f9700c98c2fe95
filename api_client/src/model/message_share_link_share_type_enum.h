#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How a share link of MessageShareLink was shared. Each share-link record has its own share, access
// and reply enumerations with the same texts.
#define ONDREL_WIRE_VALUES_MessageShareLinkShareTypeEnum(V) V(forward, "forward") V(link, "link")
ONDREL_WIRE_ENUM(MessageShareLinkShareTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a favourite marks.
#define ONDREL_WIRE_VALUES_AddFavoriteDtoTypeEnum(V) V(channel, "channel")
ONDREL_WIRE_ENUM(AddFavoriteDtoTypeEnum)

} // namespace ondrel::api_client

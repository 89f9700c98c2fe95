#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether a conversation is among the user's favourites ("Y" or "N").
#define ONDREL_WIRE_VALUES_PersonalizedChannelIsFavoriteEnum(V)                                    \
    V(N, "N")                                                                                      \
    V(Y, "Y")
ONDREL_WIRE_ENUM(PersonalizedChannelIsFavoriteEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The text-to-speech mode a user chose.
#define ONDREL_WIRE_VALUES_TTSMode(V)                                                              \
    V(clonedVoice, "cloned_voice")                                                                 \
    V(standard, "standard")                                                                        \
    V(premium, "premium")
ONDREL_WIRE_ENUM(TTSMode)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The user's automatic translation mode.
#define ONDREL_WIRE_VALUES_TranslationMode(V)                                                      \
    V(notSpecified, "not_specified")                                                               \
    V(none, "none")                                                                                \
    V(tts, "tts")                                                                                  \
    V(dubbing, "dubbing")
ONDREL_WIRE_ENUM(TranslationMode)

} // namespace ondrel::api_client

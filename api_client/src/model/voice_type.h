#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The speech provider a voice comes from.
#define ONDREL_WIRE_VALUES_VoiceType(V)                                                            \
    V(polly, "polly")                                                                              \
    V(elevenlabs, "elevenlabs")                                                                    \
    V(google, "google")                                                                            \
    V(openai, "openai")
ONDREL_WIRE_ENUM(VoiceType)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The group of a profile entry; the wire texts are the value names, compared exactly.
#define ONDREL_WIRE_VALUES_ProfileEntryGroup(V)                                                    \
    V(CALLME, "CALLME")                                                                            \
    V(EMAILME, "EMAILME")                                                                          \
    V(OTHER, "OTHER")                                                                              \
    V(VIDEOME, "VIDEOME")                                                                          \
    V(MESSAGEME, "MESSAGEME")                                                                      \
    V(SCHEDULEME, "SCHEDULEME")                                                                    \
    V(COLLABORATE, "COLLABORATE")                                                                  \
    V(PAYME, "PAYME")
ONDREL_WIRE_ENUM(ProfileEntryGroup)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The gender of a voice; the wire texts are the single capital letters.
#define ONDREL_WIRE_VALUES_Gender(V)                                                               \
    V(F, "F")                                                                                      \
    V(M, "M")
ONDREL_WIRE_ENUM(Gender)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether messages with notes, without, or both are wanted.
#define ONDREL_WIRE_VALUES_HasNotes(V)                                                             \
    V(yes, "yes")                                                                                  \
    V(no, "no")                                                                                    \
    V(both, "both")
ONDREL_WIRE_ENUM(HasNotes)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The state of an action item.
#define ONDREL_WIRE_VALUES_ActionItemStatus(V)                                                     \
    V(suggested, "suggested")                                                                      \
    V(todo, "todo")                                                                                \
    V(done, "done")
ONDREL_WIRE_ENUM(ActionItemStatus)

} // namespace ondrel::api_client

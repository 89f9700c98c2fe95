#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What happened to the object of an updates-feed event.
#define ONDREL_WIRE_VALUES_UpdateAction(V)                                                         \
    V(created, "created")                                                                          \
    V(updated, "updated")                                                                          \
    V(deleted, "deleted")                                                                          \
    V(added, "added")                                                                              \
    V(removed, "removed")
ONDREL_WIRE_ENUM(UpdateAction)

} // namespace ondrel::api_client

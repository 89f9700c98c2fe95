#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whose label it is.
#define ONDREL_WIRE_VALUES_LabelType(V)                                                            \
    V(personal, "personal")                                                                        \
    V(workspace, "workspace")                                                                      \
    V(system, "system")                                                                            \
    V(reaction, "reaction")
ONDREL_WIRE_ENUM(LabelType)

} // namespace ondrel::api_client

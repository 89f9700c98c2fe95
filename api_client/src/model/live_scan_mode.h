#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Which conversations live mode watches: all of them, or only the selected ones.
#define ONDREL_WIRE_VALUES_LiveScanMode(V)                                                         \
    V(all, "all")                                                                                  \
    V(selected, "selected")
ONDREL_WIRE_ENUM(LiveScanMode)

} // namespace ondrel::api_client

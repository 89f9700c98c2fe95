#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The platform of a device that takes part in live mode.
#define ONDREL_WIRE_VALUES_LivePlatform(V)                                                         \
    V(ios, "ios")                                                                                  \
    V(android, "android")                                                                          \
    V(macos, "macos")                                                                              \
    V(windows, "windows")                                                                          \
    V(web, "web")
ONDREL_WIRE_ENUM(LivePlatform)

} // namespace ondrel::api_client

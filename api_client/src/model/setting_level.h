#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The level at which a setting applies.
#define ONDREL_WIRE_VALUES_SettingLevel(V)                                                         \
    V(organization, "organization")                                                                \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")                                                                          \
    V(message, "message")
ONDREL_WIRE_ENUM(SettingLevel)

} // namespace ondrel::api_client

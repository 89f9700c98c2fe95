#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The attribute whose change a notification describes.
#define ONDREL_WIRE_VALUES_DataChangedInfoDataChangedTypeEnum(V)                                   \
    V(nameValue, "name")                                                                           \
    V(color, "color")                                                                              \
    V(pattern, "pattern")                                                                          \
    V(domain, "domain")
ONDREL_WIRE_ENUM(DataChangedInfoDataChangedTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a child folder holds.
#define ONDREL_WIRE_VALUES_SubFolderTypeEnum(V)                                                    \
    V(voicememo, "voicememo") V(prerecorded, "prerecorded")
ONDREL_WIRE_ENUM(SubFolderTypeEnum)

} // namespace ondrel::api_client

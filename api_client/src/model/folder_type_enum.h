#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a folder.
#define ONDREL_WIRE_VALUES_FolderTypeEnum(V)                                                       \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_WIRE_ENUM(FolderTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of the folder to create.
#define ONDREL_WIRE_VALUES_CreateFolderPayloadTypeEnum(V)                                          \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_WIRE_ENUM(CreateFolderPayloadTypeEnum)

} // namespace ondrel::api_client

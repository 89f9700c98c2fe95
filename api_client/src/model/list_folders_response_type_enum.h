#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of the folders a listing holds.
#define ONDREL_WIRE_VALUES_ListFoldersResponseTypeEnum(V)                                          \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_WIRE_ENUM(ListFoldersResponseTypeEnum)

} // namespace ondrel::api_client

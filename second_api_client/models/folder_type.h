#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of a voice-memo folder.
#define ONDREL_TRANSFER_VALUES_FolderType(V)                                                       \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_TRANSFER_ENUM(FolderType)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of a sub-folder.
#define ONDREL_TRANSFER_VALUES_SubFolderType(V)                                                    \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_TRANSFER_ENUM(SubFolderType)

} // namespace ondrel::second_api_client

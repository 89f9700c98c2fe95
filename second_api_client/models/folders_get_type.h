#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "type" query value of the folder list.
#define ONDREL_TRANSFER_VALUES_FoldersGetType(V)                                                   \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_TRANSFER_ENUM(FoldersGetType)

} // namespace ondrel::second_api_client

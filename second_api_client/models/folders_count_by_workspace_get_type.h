#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "type" query value of the per-workspace folder count.
#define ONDREL_TRANSFER_VALUES_FoldersCountByWorkspaceGetType(V)                                   \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_TRANSFER_ENUM(FoldersCountByWorkspaceGetType)

} // namespace ondrel::second_api_client

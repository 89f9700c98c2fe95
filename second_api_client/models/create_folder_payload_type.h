#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of a new folder.
#define ONDREL_TRANSFER_VALUES_CreateFolderPayloadType(V)                                          \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_TRANSFER_ENUM(CreateFolderPayloadType)

} // namespace ondrel::second_api_client

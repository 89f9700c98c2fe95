#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of folders a folder list holds.
#define ONDREL_TRANSFER_VALUES_ListFoldersResponseType(V)                                          \
    V(voicememo, "voicememo")                                                                      \
    V(prerecorded, "prerecorded")
ONDREL_TRANSFER_ENUM(ListFoldersResponseType)

} // namespace ondrel::second_api_client

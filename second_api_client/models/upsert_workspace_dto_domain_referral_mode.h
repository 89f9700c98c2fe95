#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How co-workers of the workspace's domains get in, as an update sets it.
#define ONDREL_TRANSFER_VALUES_UpsertWorkspaceDtoDomainReferralMode(V)                             \
    V(doNotInform, "do-not-inform")                                                                \
    V(automatic, "automatic")                                                                      \
    V(request, "request")                                                                          \
    V(shareInstructions, "share-instructions")
ONDREL_TRANSFER_ENUM(UpsertWorkspaceDtoDomainReferralMode)

} // namespace ondrel::second_api_client

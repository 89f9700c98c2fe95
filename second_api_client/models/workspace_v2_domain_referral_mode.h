#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How co-workers whose e-mail address is in one of the workspace's domains hear of it
// and get in.
#define ONDREL_TRANSFER_VALUES_WorkspaceV2DomainReferralMode(V)                                    \
    V(doNotInform, "do-not-inform")                                                                \
    V(automatic, "automatic")                                                                      \
    V(request, "request")                                                                          \
    V(shareInstructions, "share-instructions")
ONDREL_TRANSFER_ENUM(WorkspaceV2DomainReferralMode)

} // namespace ondrel::second_api_client

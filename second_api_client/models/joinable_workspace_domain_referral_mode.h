#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How people of a suggested workspace's domains get in.
#define ONDREL_TRANSFER_VALUES_JoinableWorkspaceDomainReferralMode(V)                              \
    V(doNotInform, "do-not-inform")                                                                \
    V(automatic, "automatic")                                                                      \
    V(request, "request")                                                                          \
    V(shareInstructions, "share-instructions")
ONDREL_TRANSFER_ENUM(JoinableWorkspaceDomainReferralMode)

} // namespace ondrel::second_api_client

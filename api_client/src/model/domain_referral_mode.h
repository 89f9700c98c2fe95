#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How a workspace treats people whose e-mail domain is one of its domains.
#define ONDREL_WIRE_VALUES_DomainReferralMode(V)                                                   \
    V(doNotInform, "do-not-inform")                                                                \
    V(automatic, "automatic")                                                                      \
    V(request, "request")                                                                          \
    V(shareInstructions, "share-instructions")
ONDREL_WIRE_ENUM(DomainReferralMode)

} // namespace ondrel::api_client

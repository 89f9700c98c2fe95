#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a conversation stands alone or is derived from other sources.
#define ONDREL_TRANSFER_VALUES_PersonalizedChannelChannelKind(V)                                   \
    V(standard, "standard")                                                                        \
    V(derived, "derived")
ONDREL_TRANSFER_ENUM(PersonalizedChannelChannelKind)

} // namespace ondrel::second_api_client

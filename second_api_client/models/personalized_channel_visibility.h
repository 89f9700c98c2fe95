#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may find a conversation.
#define ONDREL_TRANSFER_VALUES_PersonalizedChannelVisibility(V)                                    \
    V(private_, "private")                                                                         \
    V(workspace, "workspace")                                                                      \
    V(public_, "public")
ONDREL_TRANSFER_ENUM(PersonalizedChannelVisibility)

} // namespace ondrel::second_api_client

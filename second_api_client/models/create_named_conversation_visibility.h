#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may find the conversation being created.
#define ONDREL_TRANSFER_VALUES_CreateNamedConversationVisibility(V)                                \
    V(private_, "private")                                                                         \
    V(workspace, "workspace")                                                                      \
    V(public_, "public")
ONDREL_TRANSFER_ENUM(CreateNamedConversationVisibility)

} // namespace ondrel::second_api_client

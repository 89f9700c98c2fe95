#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "owner_type" query value of the prompt list (never sent).
#define ONDREL_TRANSFER_VALUES_PromptsGetOwnerType(V)                                              \
    V(user, "user")                                                                                \
    V(workspace, "workspace")                                                                      \
    V(system, "system")
ONDREL_TRANSFER_ENUM(PromptsGetOwnerType)

} // namespace ondrel::second_api_client

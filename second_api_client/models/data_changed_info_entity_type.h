#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What kind of thing changed.
#define ONDREL_TRANSFER_VALUES_DataChangedInfoEntityType(V)                                        \
    V(user, "user")                                                                                \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")
ONDREL_TRANSFER_ENUM(DataChangedInfoEntityType)

} // namespace ondrel::second_api_client

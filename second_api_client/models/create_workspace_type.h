#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of workspace to create.
#define ONDREL_TRANSFER_VALUES_CreateWorkspaceType(V)                                              \
    V(standard, "standard")                                                                        \
    V(webcontact, "webcontact")                                                                    \
    V(personallink, "personallink")
ONDREL_TRANSFER_ENUM(CreateWorkspaceType)

} // namespace ondrel::second_api_client

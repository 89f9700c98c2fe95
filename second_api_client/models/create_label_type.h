#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whose a new label is.
#define ONDREL_TRANSFER_VALUES_CreateLabelType(V)                                                  \
    V(personal, "personal")                                                                        \
    V(workspace, "workspace")                                                                      \
    V(system, "system")                                                                            \
    V(reaction, "reaction")
ONDREL_TRANSFER_ENUM(CreateLabelType)

} // namespace ondrel::second_api_client

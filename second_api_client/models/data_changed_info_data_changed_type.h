#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Which property of a workspace, conversation or user changed.
#define ONDREL_TRANSFER_VALUES_DataChangedInfoDataChangedType(V)                                   \
    V(name, "name")                                                                                \
    V(color, "color")                                                                              \
    V(pattern, "pattern")                                                                          \
    V(domain, "domain")
ONDREL_TRANSFER_ENUM(DataChangedInfoDataChangedType)

} // namespace ondrel::second_api_client

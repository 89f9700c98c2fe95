#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Which messages a playlist keeps by whether the user heard them.
#define ONDREL_TRANSFER_VALUES_SearchParametersHeardStatus(V)                                      \
    V(heard, "heard")                                                                              \
    V(unheard, "unheard")                                                                          \
    V(any, "any")
ONDREL_TRANSFER_ENUM(SearchParametersHeardStatus)

} // namespace ondrel::second_api_client

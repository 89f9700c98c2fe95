#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What kind of public link page a workspace has.
#define ONDREL_TRANSFER_VALUES_LinkDtoType(V)                                                      \
    V(standard, "standard")                                                                        \
    V(webcontact, "webcontact")                                                                    \
    V(personallink, "personallink")
ONDREL_TRANSFER_ENUM(LinkDtoType)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of a workspace: an ordinary one, a web contact page or a personal link page.
#define ONDREL_TRANSFER_VALUES_WorkspaceV2Type(V)                                                  \
    V(standard, "standard")                                                                        \
    V(webcontact, "webcontact")                                                                    \
    V(personallink, "personallink")
ONDREL_TRANSFER_ENUM(WorkspaceV2Type)

} // namespace ondrel::second_api_client

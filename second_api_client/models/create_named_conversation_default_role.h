#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The role new members of the conversation being created get.
#define ONDREL_TRANSFER_VALUES_CreateNamedConversationDefaultRole(V)                               \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(CreateNamedConversationDefaultRole)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A member's role in a conversation.
#define ONDREL_TRANSFER_VALUES_ChannelCollaboratorPermission(V)                                    \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(ChannelCollaboratorPermission)

} // namespace ondrel::second_api_client

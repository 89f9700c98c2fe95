#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The role a new member of a conversation gets.
#define ONDREL_TRANSFER_VALUES_PersonalizedChannelDefaultRole(V)                                   \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(PersonalizedChannelDefaultRole)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/user_identity.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user with the identities and messages that may still be theirs.
#define ONDREL_WIRE_FIELDS_UnverifiedMessagesV6Response(F)                                         \
    F(bool, success, "success", required)                                                          \
    F(UserDto, user, "user", required)                                                             \
    F(wire::List<UserIdentity>, identities, "identities", always)                                  \
    F(wire::List<UserIdentity>, potentialIdentities, "potential_identities", always)               \
    F(wire::List<MessageV6>, potentialMessages, "potential_messages", always)
ONDREL_WIRE_RECORD(UnverifiedMessagesV6Response)

} // namespace ondrel::api_client

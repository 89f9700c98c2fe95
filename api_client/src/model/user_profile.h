#pragma once

#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The full profile of one user: every field of the user record, in its order and with its keys,
// then the unverified identities, workspaces, personal links and conversations. Of these four,
// "unverifiedIdentities" and "personalLinks" are camel case on the wire.
#define ONDREL_WIRE_FIELDS_UserProfile(F)                                                          \
    ONDREL_WIRE_FIELDS_UserDto(F)                                                                  \
        F(wire::List<UserIdentity>, unverifiedIdentities, "unverifiedIdentities", always)          \
            F(wire::List<Workspace>, workspaces, "workspaces", always)                             \
                F(wire::List<Workspace>, personalLinks, "personalLinks", always)                   \
                    F(wire::List<PersonalizedChannel>, channels, "channels", always)
ONDREL_WIRE_RECORD(UserProfile)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/user_dto.h"
#include "second_api_client/models/workspace.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// An invitation's details: who invited, into which workspace, and some of its members.
#define ONDREL_TRANSFER_FIELDS_InviteDetailResponse(F)                                             \
    F(UserDto, inviter, "inviter", required)                                                       \
    F(Workspace, workspace, "workspace", required)                                                 \
    F(double, collaboratorCount, "collaboratorCount", required)                                    \
    F(transfer::List<UserDto>, exampleCollaborators, "exampleCollaborators", always)
ONDREL_TRANSFER_OBJECT(InviteDetailResponse)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The details of one invitation to a workspace; the last two keys are camel case.
#define ONDREL_WIRE_FIELDS_InviteDetailResponse(F)                                                 \
    F(UserDto, inviter, "inviter", required)                                                       \
    F(Workspace, workspace, "workspace", required)                                                 \
    F(wire::Number, collaboratorCount, "collaboratorCount", required)                              \
    F(wire::List<UserDto>, exampleCollaborators, "exampleCollaborators", always)
ONDREL_WIRE_RECORD(InviteDetailResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The web-contact conversation with its workspaces; "post_workspace" is always written, as null
// when there is none.
#define ONDREL_WIRE_FIELDS_WebContactResponse(F)                                                   \
    F(Workspace, workspace, "workspace", required)                                                 \
    F(Workspace, postWorkspace, "post_workspace", requiredNullable)                                \
    F(PersonalizedChannel, channel, "channel", required)
ONDREL_WIRE_RECORD(WebContactResponse)

} // namespace ondrel::api_client

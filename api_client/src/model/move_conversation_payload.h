#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Moves a conversation into another workspace.
#define ONDREL_WIRE_FIELDS_MoveConversationPayload(F)                                              \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_WIRE_RECORD(MoveConversationPayload)

} // namespace ondrel::api_client

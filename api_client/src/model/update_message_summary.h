#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Replaces the summary of a message, named with its workspace.
#define ONDREL_WIRE_FIELDS_UpdateMessageSummary(F)                                                 \
    F(QString, messageGuid, "message_guid", required)                                              \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, text, "text", required)
ONDREL_WIRE_RECORD(UpdateMessageSummary)

} // namespace ondrel::api_client

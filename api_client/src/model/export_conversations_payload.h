#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An export of conversations of one workspace, optionally limited to a time window.
#define ONDREL_WIRE_FIELDS_ExportConversationsPayload(F)                                           \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(wire::List<QString>, conversationIds, "conversation_ids", always)                            \
    F(DateTime, startDate, "start_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)
ONDREL_WIRE_RECORD(ExportConversationsPayload)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What to export of a workspace's users, optionally over a period.
#define ONDREL_WIRE_FIELDS_ExportUsersPayload(F)                                                   \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(wire::List<QString>, userIds, "user_ids", always)                                            \
    F(DateTime, startDate, "start_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)
ONDREL_WIRE_RECORD(ExportUsersPayload)

} // namespace ondrel::api_client

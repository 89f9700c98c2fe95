#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where a saved message goes among the voice memos; without a folder, the workspace root.
#define ONDREL_WIRE_FIELDS_SaveMessageToVoiceMemoPayload(F)                                        \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)
ONDREL_WIRE_RECORD(SaveMessageToVoiceMemoPayload)

} // namespace ondrel::api_client

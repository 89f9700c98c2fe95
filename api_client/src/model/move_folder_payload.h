#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Moves a folder under another one.
#define ONDREL_WIRE_FIELDS_MoveFolderPayload(F)                                                    \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)
ONDREL_WIRE_RECORD(MoveFolderPayload)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body of a voice memo's move: into a folder ("folder_id"), or to the top level of a
// workspace ("workspace_id"). Callers fill one of the two.
#define ONDREL_TRANSFER_FIELDS_AddMessageToFolderPayload(F)                                        \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)
ONDREL_TRANSFER_OBJECT(AddMessageToFolderPayload)

} // namespace ondrel::second_api_client

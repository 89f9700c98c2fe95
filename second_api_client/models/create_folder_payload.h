#pragma once

#include "second_api_client/models/create_folder_payload_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body of folder creation; "parent_folder_id" is null for a folder at the top level of its
// workspace.
#define ONDREL_TRANSFER_FIELDS_CreateFolderPayload(F)                                              \
    F(QString, name, "name", required)                                                             \
    F(CreateFolderPayloadType, type, "type", always)                                               \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, parentFolderId, "parent_folder_id", optional)
ONDREL_TRANSFER_OBJECT(CreateFolderPayload)

} // namespace ondrel::second_api_client

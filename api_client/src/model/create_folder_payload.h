#pragma once

#include "api_client/src/model/create_folder_payload_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that creates a folder.
#define ONDREL_WIRE_FIELDS_CreateFolderPayload(F)                                                  \
    F(QString, nameValue, "name", required)                                                        \
    F(CreateFolderPayloadTypeEnum, type, "type", required)                                         \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, parentFolderId, "parent_folder_id", optional)
ONDREL_WIRE_RECORD(CreateFolderPayload)

} // namespace ondrel::api_client

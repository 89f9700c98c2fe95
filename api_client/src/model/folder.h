#pragma once

#include "api_client/src/model/folder_type_enum.h"
#include "api_client/src/model/sub_folder.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One voice-memo folder of a workspace with its nested counts (both start at 0) and, optionally,
// its direct subfolders. Its lists are written only once given or touched.
#define ONDREL_WIRE_FIELDS_Folder(F)                                                               \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, parentFolderId, "parent_folder_id", optional)                                       \
    F(wire::List<QString>, subfolderIds, "subfolder_ids", optional)                                \
    F(wire::List<QString>, messageIds, "message_ids", optional)                                    \
    F(wire::List<QString>, path, "path", optional)                                                 \
    F(wire::Number, totalNestedFoldersCount, "total_nested_folders_count", required, 0)            \
    F(wire::Number, totalNestedMessagesCount, "total_nested_messages_count", required, 0)          \
    F(FolderTypeEnum, type, "type", required)                                                      \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(DateTime, deletedAt, "deleted_at", optional)                                                 \
    F(wire::List<SubFolder>, subfolders, "subfolders", optional)
ONDREL_WIRE_RECORD(Folder)

} // namespace ondrel::api_client

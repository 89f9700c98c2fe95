#pragma once

#include "second_api_client/models/folder_type.h"
#include "second_api_client/models/sub_folder.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One voice-memo folder with its direct sub-folders.
#define ONDREL_TRANSFER_FIELDS_Folder(F)                                                           \
    F(QString, id, "id", required)                                                                 \
    F(QString, name, "name", required)                                                             \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, parentFolderId, "parent_folder_id", optional)                                       \
    F(transfer::List<QString>, subfolderIds, "subfolder_ids", always)                              \
    F(transfer::List<QString>, messageIds, "message_ids", always)                                  \
    F(transfer::List<QString>, path, "path", always)                                               \
    F(double, totalNestedFoldersCount, "total_nested_folders_count", required)                     \
    F(double, totalNestedMessagesCount, "total_nested_messages_count", required)                   \
    F(FolderType, type, "type", always)                                                            \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(DateTime, deletedAt, "deleted_at", optional)                                                 \
    F(transfer::List<SubFolder>, subfolders, "subfolders", always)
ONDREL_TRANSFER_OBJECT(Folder)

} // namespace ondrel::second_api_client

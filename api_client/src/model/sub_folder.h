#pragma once

#include "api_client/src/model/sub_folder_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One child folder of a voice-memo folder tree; both totals start at 0.
#define ONDREL_WIRE_FIELDS_SubFolder(F)                                                            \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, parentFolderId, "parent_folder_id", optional)                                       \
    F(wire::List<QString>, subfolderIds, "subfolder_ids", optional)                                \
    F(wire::List<QString>, messageIds, "message_ids", optional)                                    \
    F(wire::List<QString>, path, "path", optional)                                                 \
    F(wire::Number, totalNestedFoldersCount, "total_nested_folders_count", required, 0)            \
    F(wire::Number, totalNestedMessagesCount, "total_nested_messages_count", required, 0)          \
    F(SubFolderTypeEnum, type, "type", required)                                                   \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(DateTime, deletedAt, "deleted_at", optional)
ONDREL_WIRE_RECORD(SubFolder)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/folder.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One workspace's folder and message counts, its top-level folders and the voice memos kept
// outside any folder.
#define ONDREL_TRANSFER_FIELDS_ListCountFoldersGroupedByWorkspace(F)                               \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(double, totalFolders, "total_folders", required)                                             \
    F(double, totalMessages, "total_messages", required)                                           \
    F(transfer::List<QString>, messageIdsWithoutFolder, "message_ids_without_folder", always)      \
    F(transfer::List<Folder>, rootFolders, "root_folders", always)                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_TRANSFER_OBJECT(ListCountFoldersGroupedByWorkspace)

} // namespace ondrel::second_api_client

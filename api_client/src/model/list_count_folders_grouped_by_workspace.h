#pragma once

#include "api_client/src/model/folder.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The folder and message counts of one workspace, with its root folders and the messages
// that lie in no folder.
#define ONDREL_WIRE_FIELDS_ListCountFoldersGroupedByWorkspace(F)                                   \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(wire::Number, totalFolders, "total_folders", required)                                       \
    F(wire::Number, totalMessages, "total_messages", required)                                     \
    F(wire::List<QString>, messageIdsWithoutFolder, "message_ids_without_folder", optional)        \
    F(wire::List<Folder>, rootFolders, "root_folders", optional)                                   \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_WIRE_RECORD(ListCountFoldersGroupedByWorkspace)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/folders_count_by_workspace_get_type.h"
#include "second_api_client/models/folders_get_sort_by.h"
#include "second_api_client/models/folders_get_sort_direction.h"
#include "second_api_client/models/folders_get_type.h"
#include "second_api_client/models/folders_id_get_direction.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class AddMessageToFolderPayload;
class CreateFolderPayload;
class Folder;
class FolderWithMessages;
class ListCountFoldersGroupedByWorkspace;
class ListFoldersResponse;
class MessageV2;
class MoveFolderPayload;

// The second client's operations on the voice-memo folder tree: the root folders of a kind, the
// counts per workspace, one folder with its first level or with its messages, creating,
// deleting and moving a folder, and moving a voice memo into a folder.
//
// Absent query values, and enumerations at `swaggerGeneratedUnknown`, are left out. Path values
// fill one segment each ("", "." and ".." are refused before sending). A call keeps the service
// alive until it ends.
class FolderOperations
{
public:
    explicit FolderOperations(std::shared_ptr<const Swagger> swagger);

    // GET /folders?type&include_all_tree&workspace_id&sort_direction&sort_by
    QCoro::Task<SwaggerResult<ListFoldersResponse>>
    foldersGet(std::optional<FoldersGetType> type = std::nullopt,
               std::optional<bool> includeAllTree = std::nullopt,
               std::optional<QString> workspaceId = std::nullopt,
               std::optional<FoldersGetSortDirection> sortDirection = std::nullopt,
               std::optional<FoldersGetSortBy> sortBy = std::nullopt) const;
    // GET /folders/count-by-workspace?type&workspace_id
    QCoro::Task<SwaggerResult<wire::List<ListCountFoldersGroupedByWorkspace>>>
    foldersCountByWorkspaceGet(std::optional<FoldersCountByWorkspaceGetType> type = std::nullopt,
                               std::optional<QString> workspaceId = std::nullopt) const;
    // GET /folders/{id}?include_first_level_tree&direction&date
    QCoro::Task<SwaggerResult<Folder>>
    foldersIdGet(QString id, std::optional<bool> includeFirstLevelTree = std::nullopt,
                 std::optional<FoldersIdGetDirection> direction = std::nullopt,
                 std::optional<QString> date = std::nullopt) const;
    // GET /folders/{id}/messages
    QCoro::Task<SwaggerResult<FolderWithMessages>> foldersIdMessagesGet(QString id) const;
    // POST /folders
    QCoro::Task<SwaggerResult<Folder>> foldersPost(CreateFolderPayload body) const;
    // DELETE /folders/{id}; the answer is not decoded (callers read the status).
    QCoro::Task<SwaggerResult<wire::JsonValue>> foldersIdDelete(QString id) const;
    // PATCH /folders/{id}/move
    QCoro::Task<SwaggerResult<Folder>> foldersIdMovePatch(QString id, MoveFolderPayload body) const;
    // PATCH /folders/message: answers the moved voice memo.
    QCoro::Task<SwaggerResult<MessageV2>> foldersMessagePatch(AddMessageToFolderPayload body) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client

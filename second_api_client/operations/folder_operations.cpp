#include "second_api_client/operations/folder_operations.h"

#include "second_api_client/models/add_message_to_folder_payload.h"
#include "second_api_client/models/create_folder_payload.h"
#include "second_api_client/models/folder.h"
#include "second_api_client/models/folder_with_messages.h"
#include "second_api_client/models/list_count_folders_grouped_by_workspace.h"
#include "second_api_client/models/list_folders_response.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/move_folder_payload.h"

namespace ondrel::second_api_client {

FolderOperations::FolderOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<ListFoldersResponse>>
FolderOperations::foldersGet(std::optional<FoldersGetType> type, std::optional<bool> includeAllTree,
                             std::optional<QString> workspaceId,
                             std::optional<FoldersGetSortDirection> sortDirection,
                             std::optional<FoldersGetSortBy> sortBy) const
{
    SwaggerQuery query;
    query.addEnum(QStringLiteral("type"), type)
        .addBool(QStringLiteral("include_all_tree"), includeAllTree)
        .addText(QStringLiteral("workspace_id"), std::move(workspaceId))
        .addEnum(QStringLiteral("sort_direction"), sortDirection)
        .addEnum(QStringLiteral("sort_by"), sortBy);
    return callOn<ListFoldersResponse>(m_swagger,
                                       {"GET", QStringLiteral("/folders"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<wire::List<ListCountFoldersGroupedByWorkspace>>>
FolderOperations::foldersCountByWorkspaceGet(std::optional<FoldersCountByWorkspaceGetType> type,
                                             std::optional<QString> workspaceId) const
{
    SwaggerQuery query;
    query.addEnum(QStringLiteral("type"), type)
        .addText(QStringLiteral("workspace_id"), std::move(workspaceId));
    return callOn<wire::List<ListCountFoldersGroupedByWorkspace>>(
        m_swagger, {"GET", QStringLiteral("/folders/count-by-workspace"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<Folder>>
FolderOperations::foldersIdGet(QString id, std::optional<bool> includeFirstLevelTree,
                               std::optional<FoldersIdGetDirection> direction,
                               std::optional<QString> date) const
{
    SwaggerQuery query;
    query.addBool(QStringLiteral("include_first_level_tree"), includeFirstLevelTree)
        .addEnum(QStringLiteral("direction"), direction)
        .addText(QStringLiteral("date"), std::move(date));
    return callOn<Folder>(
        m_swagger,
        {"GET", QStringLiteral("/folders/{id}"), {pathArgument("id", id)}, std::move(query)});
}

QCoro::Task<SwaggerResult<FolderWithMessages>>
FolderOperations::foldersIdMessagesGet(QString id) const
{
    return callOn<FolderWithMessages>(
        m_swagger, {"GET", QStringLiteral("/folders/{id}/messages"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<Folder>> FolderOperations::foldersPost(CreateFolderPayload body) const
{
    return callOn<Folder>(m_swagger,
                          {"POST", QStringLiteral("/folders"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<wire::JsonValue>> FolderOperations::foldersIdDelete(QString id) const
{
    return callOn<wire::JsonValue>(
        m_swagger, {"DELETE", QStringLiteral("/folders/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<Folder>>
FolderOperations::foldersIdMovePatch(QString id, MoveFolderPayload body) const
{
    return callOn<Folder>(m_swagger, {"PATCH",
                                      QStringLiteral("/folders/{id}/move"),
                                      {pathArgument("id", id)},
                                      {},
                                      TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<MessageV2>>
FolderOperations::foldersMessagePatch(AddMessageToFolderPayload body) const
{
    return callOn<MessageV2>(
        m_swagger, {"PATCH", QStringLiteral("/folders/message"), {}, {}, TransferBody::of(body)});
}

} // namespace ondrel::second_api_client

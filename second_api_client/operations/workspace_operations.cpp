#include "second_api_client/operations/workspace_operations.h"

#include "second_api_client/models/add_user_payload.h"
#include "second_api_client/models/add_users_response.h"
#include "second_api_client/models/create_workspace.h"
#include "second_api_client/models/create_workspace_invite_request.h"
#include "second_api_client/models/invite_detail_response.h"
#include "second_api_client/models/public_workspace_response.h"
#include "second_api_client/models/recent_workspaces_response.h"
#include "second_api_client/models/remove_workspace_user_dto.h"
#include "second_api_client/models/suggested_workspaces_response.h"
#include "second_api_client/models/token.h"
#include "second_api_client/models/update_user_role_parameters.h"
#include "second_api_client/models/upsert_workspace_dto.h"
#include "second_api_client/models/vanity_name_check_response.h"
#include "second_api_client/models/workspace.h"
#include "second_api_client/models/workspace_auth_info.h"
#include "second_api_client/models/workspace_search_parameters.h"
#include "second_api_client/models/workspace_v2.h"

namespace ondrel::second_api_client {

namespace {

const QString kWorkspacePath = QStringLiteral("/v3/workspace");
const QString kDomainPath = QStringLiteral("/v3/workspace/{workspaceGuid}/domain/{domain}");

} // namespace

WorkspaceOperations::WorkspaceOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<wire::List<WorkspaceV2>>>
WorkspaceOperations::v3WorkspacesGet(std::optional<QStringList> workspaceIds) const
{
    SwaggerQuery query;
    query.addList(QStringLiteral("workspace_ids"), std::move(workspaceIds));
    return callOn<wire::List<WorkspaceV2>>(
        m_swagger, {"GET", QStringLiteral("/v3/workspaces"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspacesWorkspaceguidGet(QString workspaceguid) const
{
    return callOn<WorkspaceV2>(m_swagger, {"GET",
                                           QStringLiteral("/v3/workspaces/{workspaceguid}"),
                                           {pathArgument("workspaceguid", workspaceguid)}});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspacePost(CreateWorkspace body) const
{
    return callOn<WorkspaceV2>(m_swagger, {"POST", kWorkspacePath, {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspacePut(UpsertWorkspaceDto body) const
{
    return callOn<WorkspaceV2>(m_swagger, {"PUT", kWorkspacePath, {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspaceWorkspaceIdJoinPost(QString workspaceId) const
{
    return callOn<WorkspaceV2>(m_swagger, {"POST",
                                           QStringLiteral("/v3/workspace/{workspaceId}/join"),
                                           {pathArgument("workspaceId", workspaceId)}});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspaceWorkspaceGuidDomainDomainPut(QString workspaceGuid,
                                                             QString domain) const
{
    return callOn<WorkspaceV2>(m_swagger, {"PUT",
                                           kDomainPath,
                                           {pathArgument("workspaceGuid", workspaceGuid),
                                            pathArgument("domain", domain)}});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspaceWorkspaceGuidDomainDomainDelete(QString workspaceGuid,
                                                                QString domain) const
{
    return callOn<WorkspaceV2>(m_swagger, {"DELETE",
                                           kDomainPath,
                                           {pathArgument("workspaceGuid", workspaceGuid),
                                            pathArgument("domain", domain)}});
}

QCoro::Task<SwaggerResult<SuggestedWorkspacesResponse>>
WorkspaceOperations::v3WorkspaceSuggestedGet() const
{
    return callOn<SuggestedWorkspacesResponse>(m_swagger,
                                               {"GET", QStringLiteral("/v3/workspace/suggested")});
}

QCoro::Task<SwaggerResult<RecentWorkspacesResponse>>
WorkspaceOperations::workspacesRecentGet(std::optional<double> limit,
                                         std::optional<WorkspacesRecentGetDirection> direction,
                                         std::optional<double> date) const
{
    SwaggerQuery query;
    query.addReal(QStringLiteral("limit"), limit)
        .addEnum(QStringLiteral("direction"), direction)
        .addReal(QStringLiteral("date"), date);
    return callOn<RecentWorkspacesResponse>(
        m_swagger, {"GET", QStringLiteral("/workspaces/recent"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<bool>>
WorkspaceOperations::workspacesSelfWorkspaceGuidDelete(QString workspaceGuid) const
{
    return callOn<bool>(m_swagger, {"DELETE",
                                    QStringLiteral("/workspaces/self/{workspaceGuid}"),
                                    {pathArgument("workspaceGuid", workspaceGuid)}});
}

QCoro::Task<SwaggerResult<bool>> WorkspaceOperations::workspaceGuidDelete(QString guid) const
{
    return callOn<bool>(
        m_swagger, {"DELETE", QStringLiteral("/workspace/{guid}"), {pathArgument("guid", guid)}});
}

QCoro::Task<SwaggerResult<PublicWorkspaceResponse>>
WorkspaceOperations::publicWorkspacesPost(WorkspaceSearchParameters body) const
{
    return callOn<PublicWorkspaceResponse>(
        m_swagger, {"POST", QStringLiteral("/public/workspaces"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<AddUsersResponse>>
WorkspaceOperations::workspacesAddusersPost(AddUserPayload body) const
{
    return callOn<AddUsersResponse>(
        m_swagger,
        {"POST", QStringLiteral("/workspaces/addusers"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<Token>>
WorkspaceOperations::workspaceInviteCreatePost(CreateWorkspaceInviteRequest body) const
{
    return callOn<Token>(
        m_swagger,
        {"POST", QStringLiteral("/workspace/invite/create"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<bool>> WorkspaceOperations::workspaceJoinrequestIdGet(QString id) const
{
    return callOn<bool>(
        m_swagger,
        {"GET", QStringLiteral("/workspace/joinrequest/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<bool>>
WorkspaceOperations::workspacesUserDelete(RemoveWorkspaceUserDto body) const
{
    return callOn<bool>(
        m_swagger, {"DELETE", QStringLiteral("/workspaces/user"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<WorkspaceV2>>
WorkspaceOperations::v3WorkspaceRolePut(UpdateUserRoleParameters body) const
{
    return callOn<WorkspaceV2>(
        m_swagger, {"PUT", QStringLiteral("/v3/workspace/role"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<bool>>
WorkspaceOperations::workspaceInviteAcceptCodePost(QString code) const
{
    return callOn<bool>(
        m_swagger,
        {"POST", QStringLiteral("/workspace/invite/accept/{code}"), {pathArgument("code", code)}});
}

QCoro::Task<SwaggerResult<bool>>
WorkspaceOperations::workspaceWorkspaceguidWelcomeMessageDelete(QString workspaceguid) const
{
    return callOn<bool>(m_swagger, {"DELETE",
                                    QStringLiteral("/workspace/{workspaceguid}/welcome-message"),
                                    {pathArgument("workspaceguid", workspaceguid)}});
}

QCoro::Task<SwaggerResult<VanityNameCheckResponse>>
WorkspaceOperations::workspaceVanitynameCheckGet(std::optional<QString> name) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("name"), std::move(name));
    return callOn<VanityNameCheckResponse>(
        m_swagger, {"GET", QStringLiteral("/workspace/vanityname/check"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<InviteDetailResponse>>
WorkspaceOperations::tokenInviteDetailTokenguidGet(QString tokenguid) const
{
    return callOn<InviteDetailResponse>(m_swagger,
                                        {"GET",
                                         QStringLiteral("/token/invite/detail/{tokenguid}"),
                                         {pathArgument("tokenguid", tokenguid)}});
}

QCoro::Task<SwaggerResult<WorkspaceAuthInfo>>
WorkspaceOperations::workspaceEmailDomainAuthInfoGet(QString emailDomain) const
{
    return callOn<WorkspaceAuthInfo>(m_swagger,
                                     {"GET",
                                      QStringLiteral("/workspace/{emailDomain}/auth_info"),
                                      {pathArgument("emailDomain", emailDomain)}});
}

QCoro::Task<SwaggerResult<Workspace>> WorkspaceOperations::ondrellinkPersonalPost() const
{
    return callOn<Workspace>(m_swagger, {"POST", QStringLiteral("/ondrellink/personal")});
}

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/models/workspaces_recent_get_direction.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class AddUserPayload;
class AddUsersResponse;
class CreateWorkspace;
class CreateWorkspaceInviteRequest;
class InviteDetailResponse;
class PublicWorkspaceResponse;
class RecentWorkspacesResponse;
class RemoveWorkspaceUserDto;
class SuggestedWorkspacesResponse;
class Token;
class UpdateUserRoleParameters;
class UpsertWorkspaceDto;
class VanityNameCheckResponse;
class Workspace;
class WorkspaceAuthInfo;
class WorkspaceSearchParameters;
class WorkspaceV2;

// The second client's workspace operations: reading, creating, updating, joining, leaving and
// deleting workspaces, their e-mail domains, suggested, recently changed and public workspaces,
// members and roles, invitations, join requests, the welcome message, vanity names, single
// sign-on look-up and the user's personal link page. Every path value fills exactly one segment;
// an absent or empty one, "." or ".." is refused before anything is sent. Invitation codes travel
// in paths; the logs of the stack mask them.
//
// The boolean answers are handed over as they came: a 2xx status whose body is `false` is the
// service saying no. A call keeps the service alive until it ends.
class WorkspaceOperations
{
public:
    explicit WorkspaceOperations(std::shared_ptr<const Swagger> swagger);

    // ---- workspaces

    // GET /v3/workspaces?workspace_ids=...: one key per id, no query for none.
    QCoro::Task<SwaggerResult<wire::List<WorkspaceV2>>>
    v3WorkspacesGet(std::optional<QStringList> workspaceIds) const;
    // GET /v3/workspaces/{workspaceguid}
    QCoro::Task<SwaggerResult<WorkspaceV2>>
    v3WorkspacesWorkspaceguidGet(QString workspaceguid) const;
    // POST and PUT /v3/workspace: create, update.
    QCoro::Task<SwaggerResult<WorkspaceV2>> v3WorkspacePost(CreateWorkspace body) const;
    QCoro::Task<SwaggerResult<WorkspaceV2>> v3WorkspacePut(UpsertWorkspaceDto body) const;
    // POST /v3/workspace/{workspaceId}/join, no body.
    QCoro::Task<SwaggerResult<WorkspaceV2>>
    v3WorkspaceWorkspaceIdJoinPost(QString workspaceId) const;
    // PUT and DELETE /v3/workspace/{workspaceGuid}/domain/{domain}, no body: add or remove an
    // e-mail domain.
    QCoro::Task<SwaggerResult<WorkspaceV2>>
    v3WorkspaceWorkspaceGuidDomainDomainPut(QString workspaceGuid, QString domain) const;
    QCoro::Task<SwaggerResult<WorkspaceV2>>
    v3WorkspaceWorkspaceGuidDomainDomainDelete(QString workspaceGuid, QString domain) const;
    // GET /v3/workspace/suggested
    QCoro::Task<SwaggerResult<SuggestedWorkspacesResponse>> v3WorkspaceSuggestedGet() const;
    // GET /workspaces/recent?limit&direction&date, each only when given; `date` is milliseconds
    // since 1970 UTC, sent as a real ("1714557600000.0").
    QCoro::Task<SwaggerResult<RecentWorkspacesResponse>>
    workspacesRecentGet(std::optional<double> limit,
                        std::optional<WorkspacesRecentGetDirection> direction,
                        std::optional<double> date) const;
    // DELETE /workspaces/self/{workspaceGuid}: leave.
    QCoro::Task<SwaggerResult<bool>> workspacesSelfWorkspaceGuidDelete(QString workspaceGuid) const;
    // DELETE /workspace/{guid}
    QCoro::Task<SwaggerResult<bool>> workspaceGuidDelete(QString guid) const;
    // POST /public/workspaces
    QCoro::Task<SwaggerResult<PublicWorkspaceResponse>>
    publicWorkspacesPost(WorkspaceSearchParameters body) const;

    // ---- members, invitations and the rest

    // POST /workspaces/addusers
    QCoro::Task<SwaggerResult<AddUsersResponse>> workspacesAddusersPost(AddUserPayload body) const;
    // POST /workspace/invite/create: the answer's `tokenGuid` is the invitation code.
    QCoro::Task<SwaggerResult<Token>>
    workspaceInviteCreatePost(CreateWorkspaceInviteRequest body) const;
    // GET /workspace/joinrequest/{id}: a GET that files a request to join.
    QCoro::Task<SwaggerResult<bool>> workspaceJoinrequestIdGet(QString id) const;
    // DELETE /workspaces/user with a JSON body.
    QCoro::Task<SwaggerResult<bool>> workspacesUserDelete(RemoveWorkspaceUserDto body) const;
    // PUT /v3/workspace/role
    QCoro::Task<SwaggerResult<WorkspaceV2>> v3WorkspaceRolePut(UpdateUserRoleParameters body) const;
    // POST /workspace/invite/accept/{code}, no body.
    QCoro::Task<SwaggerResult<bool>> workspaceInviteAcceptCodePost(QString code) const;
    // DELETE /workspace/{workspaceguid}/welcome-message
    QCoro::Task<SwaggerResult<bool>>
    workspaceWorkspaceguidWelcomeMessageDelete(QString workspaceguid) const;
    // GET /workspace/vanityname/check?name=...: no query for no name.
    QCoro::Task<SwaggerResult<VanityNameCheckResponse>>
    workspaceVanitynameCheckGet(std::optional<QString> name) const;
    // GET /token/invite/detail/{tokenguid}
    QCoro::Task<SwaggerResult<InviteDetailResponse>>
    tokenInviteDetailTokenguidGet(QString tokenguid) const;
    // GET /workspace/{emailDomain}/auth_info
    QCoro::Task<SwaggerResult<WorkspaceAuthInfo>>
    workspaceEmailDomainAuthInfoGet(QString emailDomain) const;
    // POST /ondrellink/personal, no body: creates the user's personal link page.
    QCoro::Task<SwaggerResult<Workspace>> ondrellinkPersonalPost() const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/add_sso_required_role.h"
#include "api_client/src/model/list_sso_providers_response.h"
#include "api_client/src/model/list_sso_required_roles_response.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/sso_required_roles_response.h"

namespace ondrel::api_client {

// A workspace's single sign-on providers and the roles that must sign in through single sign-on.
// The two listings always ask for the first page of 100, newest first. Every operation is
// secured; made for one call.
class WorkspaceSSOApi
{
public:
    explicit WorkspaceSSOApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit WorkspaceSSOApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<ListSsoProvidersResponse>>
    listWorkspaceSsoProviders(const QString& workspaceId) const;
    QCoro::Task<ApiResult<ListSsoRequiredRolesResponse>>
    listWorkspaceSsoRequiredRoles(const QString& workspaceId) const;
    QCoro::Task<ApiResult<SsoRequiredRolesResponse>>
    addWorkspaceSsoRequiredRole(const QString& workspaceId, const AddSsoRequiredRole& body) const;
    // The path carries the role's wire text. The answer is handed back as received.
    QCoro::Task<std::expected<RawResponse, RequestFailure>>
    removeWorkspaceSsoRequiredRole(const QString& workspaceId, Role role) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

#include "api_client/src/api/workspace_sso_api.h"

#include "api_client/src/api/api_operation.h"
#include "api_client/src/api/paging_query.h"

namespace ondrel::api_client {

namespace {

constexpr int kSsoPageSize = 100;

} // namespace

QCoro::Task<ApiResult<ListSsoProvidersResponse>>
WorkspaceSSOApi::listWorkspaceSsoProviders(const QString& workspaceId) const
{
    QueryParameters query(m_frame.serializers());
    addFirstPageQuery(query, kSsoPageSize);
    return callOperation<ListSsoProvidersResponse>(
        m_frame,
        operationShape("GET", "/workspaces/{workspace_id}/sso-providers",
                       {pathParam("workspace_id", workspaceId)}),
        &query);
}

QCoro::Task<ApiResult<ListSsoRequiredRolesResponse>>
WorkspaceSSOApi::listWorkspaceSsoRequiredRoles(const QString& workspaceId) const
{
    QueryParameters query(m_frame.serializers());
    addFirstPageQuery(query, kSsoPageSize);
    return callOperation<ListSsoRequiredRolesResponse>(
        m_frame,
        operationShape("GET", "/workspaces/{workspace_id}/sso-required-roles",
                       {pathParam("workspace_id", workspaceId)}),
        &query);
}

QCoro::Task<ApiResult<SsoRequiredRolesResponse>>
WorkspaceSSOApi::addWorkspaceSsoRequiredRole(const QString& workspaceId,
                                             const AddSsoRequiredRole& body) const
{
    return callJsonOperation<SsoRequiredRolesResponse>(
        m_frame,
        operationShape("POST", "/workspaces/{workspace_id}/sso-required-roles",
                       {pathParam("workspace_id", workspaceId)}),
        body);
}

QCoro::Task<std::expected<RawResponse, RequestFailure>>
WorkspaceSSOApi::removeWorkspaceSsoRequiredRole(const QString& workspaceId, Role role) const
{
    return callUndecoded(m_frame, operationShape("DELETE",
                                                 "/workspaces/{workspace_id}/sso-required-"
                                                 "roles/{role}",
                                                 {pathParam("workspace_id", workspaceId),
                                                  pathParam("role", wire::wireTextOf(role))}));
}

} // namespace ondrel::api_client

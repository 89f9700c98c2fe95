#include "api_client/src/api/workspaces_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<WorkspaceV2>>
WorkspacesApi::workspaceControllerV3AddWorkspaceLogoV3(const QString& workspaceGuid,
                                                       FormPart workspaceImage) const
{
    const OperationShape shape = operationShape("POST", "/v3/workspace/{workspace_guid}/image",
                                                {pathParam("workspace_guid", workspaceGuid)});
    return sendAndDecode<WorkspaceV2>(m_frame, prepareFileForm(m_frame, shape,
                                                               QStringLiteral("workspace_image"),
                                                               std::move(workspaceImage)));
}

} // namespace ondrel::api_client

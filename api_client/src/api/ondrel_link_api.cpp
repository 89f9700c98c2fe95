#include "api_client/src/api/ondrel_link_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<Workspace>>
OndrelLinkApi::ondrelLinkControllerCreateOndrelLink(const CreateBusinessOndrellink& body,
                                                    std::optional<FormPart> workspaceImage) const
{
    return callModelAndFileOperation<Workspace>(
        m_frame, operationShape("POST", "/ondrellink/create"), QStringLiteral("body"), body,
        QStringLiteral("workspace_image"), std::move(workspaceImage));
}

} // namespace ondrel::api_client

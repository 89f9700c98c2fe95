#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/workspace_v2.h"

namespace ondrel::api_client {

// A workspace's logo. Secured; made for one call.
class WorkspacesApi
{
public:
    explicit WorkspacesApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit WorkspacesApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // The file part's name, content type and bytes are the caller's.
    QCoro::Task<ApiResult<WorkspaceV2>>
    workspaceControllerV3AddWorkspaceLogoV3(const QString& workspaceGuid,
                                            FormPart workspaceImage) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

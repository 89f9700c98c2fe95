#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_business_ondrellink.h"
#include "api_client/src/model/workspace.h"

#include <optional>

namespace ondrel::api_client {

// Creating a business link: a workspace whose public page visitors leave messages on. Secured;
// made for one call.
class OndrelLinkApi
{
public:
    explicit OndrelLinkApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit OndrelLinkApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // A form: "body" holds the model as compact JSON text, then "workspace_image" the caller's
    // file part when one is given.
    QCoro::Task<ApiResult<Workspace>>
    ondrelLinkControllerCreateOndrelLink(const CreateBusinessOndrellink& body,
                                         std::optional<FormPart> workspaceImage) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

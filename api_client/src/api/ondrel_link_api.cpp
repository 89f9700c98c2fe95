#include "api_client/src/api/ondrel_link_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<Workspace>>
OndrelLinkApi::ondrelLinkControllerCreateOndrelLink(const CreateBusinessOndrellink& body,
                                                    std::optional<FormPart> workspaceImage) const
{
    const OperationSpec spec = operationSpec("POST", "/ondrellink/create");
    const QString bodyField = QStringLiteral("body");
    wire::WireResult<QString> bodyText = encodeFormParameter(m_frame.serializers(), body);
    if (!bodyText || workspaceImage) {
        // A body that cannot be written fails there, before the file is looked at.
        return sendAndDecode<Workspace>(
            m_frame, prepareModelAndFileForm(m_frame, spec, bodyField, bodyText,
                                             QStringLiteral("workspace_image"),
                                             workspaceImage.value_or(FormPart{})));
    }
    FormPart bodyPart;
    bodyPart.name = bodyField;
    bodyPart.text = *bodyText;
    return sendAndDecode<Workspace>(m_frame, m_frame.prepareForm(spec, nullptr, {bodyPart}));
}

} // namespace ondrel::api_client

#include "api_client/src/api/message_controller_v3_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<MessageV2>>
MessageControllerV3Api::messageControllerV3CompleteMessageV3(const CompleteMessage& completeMessage,
                                                             FormPart audioFile) const
{
    return callModelAndFileOperation<MessageV2>(
        m_frame, operationShape("POST", "/v3/messages/complete"), QStringLiteral("completeMessage"),
        completeMessage, QStringLiteral("audio_file"), std::move(audioFile));
}

} // namespace ondrel::api_client

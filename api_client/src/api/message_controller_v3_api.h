#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/complete_message.h"
#include "api_client/src/model/message_v2.h"

namespace ondrel::api_client {

// Completing a started message with its audio file. Secured; made for one call.
class MessageControllerV3Api
{
public:
    explicit MessageControllerV3Api(const ApiFrame& frame) : m_frame(frame) {}
    explicit MessageControllerV3Api(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // A form of "completeMessage" (the description as JSON text), then "audio_file" (the
    // caller's file part). Keeps the usual receive time-out.
    QCoro::Task<ApiResult<MessageV2>>
    messageControllerV3CompleteMessageV3(const CompleteMessage& completeMessage,
                                         FormPart audioFile) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

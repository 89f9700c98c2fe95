#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/move_conversation_payload.h"

namespace ondrel::api_client {

// Moving a conversation to another workspace or folder. Secured; made for one call.
class ConversationsV5Api
{
public:
    explicit ConversationsV5Api(const ApiFrame& frame) : m_frame(frame) {}
    explicit ConversationsV5Api(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // The answer is handed back as received; nothing is decoded.
    QCoro::Task<std::expected<RawResponse, RequestFailure>>
    moveConversationV5(const QString& id, const MoveConversationPayload& body) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

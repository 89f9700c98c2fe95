#include "api_client/src/api/conversations_v5_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<std::expected<RawResponse, RequestFailure>>
ConversationsV5Api::moveConversationV5(const QString& id, const MoveConversationPayload& body) const
{
    const OperationShape shape =
        operationShape("POST", "/v5/conversations/{id}/move", {pathParam("id", id)});
    return sendUndecoded(m_frame, prepareJsonBody(m_frame, shape, body));
}

} // namespace ondrel::api_client

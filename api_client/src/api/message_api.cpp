#include "api_client/src/api/message_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<wire::List<QString>>>
MessageApi::messageControllerSetTaggedUsers(const QString& messageId,
                                            const SetTaggedUsersDto& body) const
{
    return callJsonOperation<wire::List<QString>>(
        m_frame,
        operationShape("PUT", "/messages/{message_id}/tagged-users",
                       {pathParam("message_id", messageId)}),
        body);
}

} // namespace ondrel::api_client

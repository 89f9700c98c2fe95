#include "api_client/src/api/open_graph_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<MessageResponse>>
OpenGraphApi::opengraphControllerGetMessageInfo(const QString& messageGuid) const
{
    // "a=a" is a fixed part of this operation's address, sent every time.
    QueryParameters query(m_frame.serializers());
    query.add(QStringLiteral("a"), QStringLiteral("a"));
    return callOperation<MessageResponse>(
        m_frame,
        publicShape(operationShape("GET", "/opengraph/message/{message_guid}",
                                   {pathParam("message_guid", messageGuid)})),
        &query);
}

} // namespace ondrel::api_client

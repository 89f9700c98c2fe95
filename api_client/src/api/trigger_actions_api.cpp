#include "api_client/src/api/trigger_actions_api.h"

#include "api_client/src/api/api_operation.h"
#include "api_client/src/api/paging_query.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<ListTriggerActionResponse>>
TriggerActionsApi::listTriggers(const std::optional<QString>& conversationId) const
{
    QueryParameters query(m_frame.serializers());
    addFirstPageQuery(query, 50).addOptional(QStringLiteral("conversation_id"), conversationId);
    return callOperation<ListTriggerActionResponse>(
        m_frame, operationShape("GET", "/trigger-actions"), &query);
}

QCoro::Task<ApiResult<TriggerAction>>
TriggerActionsApi::createTrigger(const CreateTriggerAction& body) const
{
    return callJsonOperation<TriggerAction>(m_frame, operationShape("POST", "/trigger-actions"),
                                            body);
}

QCoro::Task<ApiResult<TriggerAction>>
TriggerActionsApi::updateTrigger(const QString& id, const UpdateTriggerAction& body) const
{
    return callJsonOperation<TriggerAction>(
        m_frame, operationShape("PUT", "/trigger-actions/{id}", {pathParam("id", id)}), body);
}

QCoro::Task<std::expected<RawResponse, RequestFailure>>
TriggerActionsApi::deleteTrigger(const QString& id) const
{
    return callUndecoded(m_frame,
                         operationShape("DELETE", "/trigger-actions/{id}", {pathParam("id", id)}));
}

} // namespace ondrel::api_client

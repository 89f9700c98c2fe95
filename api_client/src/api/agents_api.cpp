#include "api_client/src/api/agents_api.h"

#include "api_client/src/api/api_operation.h"
#include "api_client/src/api/paging_query.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<ListAgentAccountsResponse>> AgentsApi::agentAccountControllerList() const
{
    QueryParameters query(m_frame.serializers());
    addFirstPageQuery(query, 50);
    return callOperation<ListAgentAccountsResponse>(m_frame, operationShape("GET", "/agents"),
                                                    &query);
}

QCoro::Task<ApiResult<Agent>> AgentsApi::agentAccountControllerGet(const QString& id) const
{
    return callOperation<Agent>(m_frame,
                                operationShape("GET", "/agents/{id}", {pathParam("id", id)}));
}

QCoro::Task<ApiResult<Agent>>
AgentsApi::agentAccountControllerCreate(const CreateAgentAccount& body) const
{
    return callJsonOperation<Agent>(m_frame, operationShape("POST", "/agents"), body);
}

QCoro::Task<ApiResult<CreatedAgentToken>>
AgentsApi::agentAccountControllerCreateToken(const QString& id, const CreateAgentToken& body) const
{
    return callJsonOperation<CreatedAgentToken>(
        m_frame, operationShape("POST", "/agents/{id}/tokens", {pathParam("id", id)}), body);
}

QCoro::Task<std::expected<RawResponse, RequestFailure>>
AgentsApi::agentAccountControllerDelete(const QString& id) const
{
    return callUndecoded(m_frame, operationShape("DELETE", "/agents/{id}", {pathParam("id", id)}));
}

} // namespace ondrel::api_client

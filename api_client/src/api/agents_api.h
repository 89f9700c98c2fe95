#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/agent.h"
#include "api_client/src/model/create_agent_account.h"
#include "api_client/src/model/create_agent_token.h"
#include "api_client/src/model/created_agent_token.h"
#include "api_client/src/model/list_agent_accounts_response.h"

namespace ondrel::api_client {

// The user's agent accounts and their credentials. Every operation is secured; made for one call.
class AgentsApi
{
public:
    explicit AgentsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit AgentsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // The first page of 50, newest first.
    QCoro::Task<ApiResult<ListAgentAccountsResponse>> agentAccountControllerList() const;
    QCoro::Task<ApiResult<Agent>> agentAccountControllerGet(const QString& id) const;
    QCoro::Task<ApiResult<Agent>>
    agentAccountControllerCreate(const CreateAgentAccount& body) const;
    // The answer carries the agent's bearer credential: never log it.
    QCoro::Task<ApiResult<CreatedAgentToken>>
    agentAccountControllerCreateToken(const QString& id, const CreateAgentToken& body) const;
    // The answer is handed back as received.
    QCoro::Task<std::expected<RawResponse, RequestFailure>>
    agentAccountControllerDelete(const QString& id) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

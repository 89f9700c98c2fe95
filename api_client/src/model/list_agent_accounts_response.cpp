#include "api_client/src/model/list_agent_accounts_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListAgentAccountsResponse)
} // namespace ondrel::api_client

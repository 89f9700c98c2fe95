#include "api_client/src/model/list_agent_accounts_pagination.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListAgentAccountsPagination)
} // namespace ondrel::api_client

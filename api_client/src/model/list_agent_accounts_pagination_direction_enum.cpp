#include "api_client/src/model/list_agent_accounts_pagination_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListAgentAccountsPaginationDirectionEnum)
} // namespace ondrel::api_client

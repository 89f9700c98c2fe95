#include "api_client/src/model/sso_list_pagination_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SsoListPaginationDirectionEnum)
} // namespace ondrel::api_client

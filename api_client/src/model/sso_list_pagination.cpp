#include "api_client/src/model/sso_list_pagination.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SsoListPagination)
} // namespace ondrel::api_client

#include "api_client/src/model/pat_detail_scopes_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(PatDetailScopesEnum)
} // namespace ondrel::api_client

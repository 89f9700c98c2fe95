#include "api_client/src/model/get_user_ids_by_reverse_lookup_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetUserIdsByReverseLookupResponse)
} // namespace ondrel::api_client

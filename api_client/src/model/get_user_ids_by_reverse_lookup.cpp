#include "api_client/src/model/get_user_ids_by_reverse_lookup.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetUserIdsByReverseLookup)
} // namespace ondrel::api_client

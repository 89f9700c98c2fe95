#include "api_client/src/model/get_user_ids_by_reverse_lookup_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(GetUserIdsByReverseLookupTypeEnum)
} // namespace ondrel::api_client

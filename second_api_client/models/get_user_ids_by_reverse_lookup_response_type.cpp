#include "second_api_client/models/get_user_ids_by_reverse_lookup_response_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(GetUserIdsByReverseLookupResponseType)
}

#include "second_api_client/models/get_user_ids_by_reverse_lookup_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(GetUserIdsByReverseLookupResponse)
}

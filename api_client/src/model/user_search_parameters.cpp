#include "api_client/src/model/user_search_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserSearchParameters)
} // namespace ondrel::api_client

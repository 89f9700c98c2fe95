#include "second_api_client/models/user_search_parameters.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UserSearchParameters)
}

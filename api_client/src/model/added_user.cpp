#include "api_client/src/model/added_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddedUser)
} // namespace ondrel::api_client

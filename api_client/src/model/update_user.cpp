#include "api_client/src/model/update_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateUser)
} // namespace ondrel::api_client

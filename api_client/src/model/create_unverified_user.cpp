#include "api_client/src/model/create_unverified_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateUnverifiedUser)
} // namespace ondrel::api_client

#include "api_client/src/model/user_environment.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserEnvironment)
} // namespace ondrel::api_client

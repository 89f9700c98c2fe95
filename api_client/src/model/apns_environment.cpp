#include "api_client/src/model/apns_environment.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ApnsEnvironment)
} // namespace ondrel::api_client

#include "api_client/src/model/authentication_requirement.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AuthenticationRequirement)
} // namespace ondrel::api_client

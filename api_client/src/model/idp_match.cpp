#include "api_client/src/model/idp_match.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(IdpMatch)
} // namespace ondrel::api_client

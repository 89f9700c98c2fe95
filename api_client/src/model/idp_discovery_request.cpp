#include "api_client/src/model/idp_discovery_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(IdpDiscoveryRequest)
} // namespace ondrel::api_client

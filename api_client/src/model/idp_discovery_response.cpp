#include "api_client/src/model/idp_discovery_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(IdpDiscoveryResponse)
} // namespace ondrel::api_client

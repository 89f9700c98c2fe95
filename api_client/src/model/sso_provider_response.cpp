#include "api_client/src/model/sso_provider_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SsoProviderResponse)
} // namespace ondrel::api_client

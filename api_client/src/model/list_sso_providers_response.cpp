#include "api_client/src/model/list_sso_providers_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListSsoProvidersResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/create_sso_provider.h"

#include "api_client/wire/never_null.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateSsoProvider)
ONDREL_WIRE_NEVER_NULL(CreateSsoProvider, "providerId", "keycloakIdpAlias");
} // namespace ondrel::api_client
